#include "board/cards/DeckBuilder.h"

#include <algorithm>

#include "app/extensions/ListExtensions.h"
#include "board/BoardLog.h"

namespace game {
namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

void AppendAll(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

struct Weight {
  const char* letters;
  int count;
};

std::vector<std::string> MakeBag(std::initializer_list<Weight> weights) {
  std::vector<std::string> bag;
  for (const Weight& w : weights) bag.insert(bag.end(), static_cast<std::size_t>(w.count), w.letters);
  return bag;
}

const std::vector<std::string>& LargeBag() {
  static const std::vector<std::string> bag =
      MakeBag({{"A", 9}, {"B", 2}, {"C", 3}, {"D", 6}, {"E", 10}, {"F", 2}, {"G", 3}, {"H", 2},
               {"I", 9}, {"K", 1}, {"L", 4}, {"M", 3}, {"N", 6},  {"O", 8}, {"P", 2}, {"R", 7},
               {"S", 6}, {"T", 7}, {"U", 4}, {"V", 2}, {"W", 2},  {"Y", 2}});
  return bag;
}

const std::vector<std::string>& SmallBag(bool excludeDoubleLetters) {
  static const std::vector<std::string> plain =
      MakeBag({{"A", 4}, {"B", 5}, {"C", 2}, {"D", 2}, {"E", 4}, {"F", 5}, {"G", 2}, {"H", 2},  {"I", 3},
               {"J", 5}, {"K", 5}, {"L", 2}, {"M", 2}, {"N", 2}, {"O", 3}, {"P", 2}, {"QU", 5}, {"R", 2},
               {"S", 2}, {"T", 2}, {"U", 2}, {"V", 5}, {"W", 5}, {"X", 5}, {"Y", 5}, {"Z", 5}});
  static const std::vector<std::string> withTwoLetter = [] {
    std::vector<std::string> bag = plain;
    for (const char* two : {"ER", "TH", "ED", "SH"}) bag.insert(bag.end(), 3, two);
    return bag;
  }();
  return excludeDoubleLetters ? plain : withTwoLetter;
}

const std::string kExtraCardPool = "ABCDEFGHIKLMNOPRSTUVWY";

char RandomLetterOf(const std::string& text, IRandom& random) {
  return text[static_cast<std::size_t>(random.Range(0, static_cast<int>(text.size())))];
}

void RemoveLetter(std::string& pool, char letter) {
  const std::size_t at = pool.find(letter);
  if (at != std::string::npos) pool.erase(at, 1);
}

// Moves "QU" among the first half: the first (count - 2) / 2 cards and the QU
// are shuffled together, the rest follow in order.
std::vector<std::string> PlaceQuInFirstHalf(std::vector<std::string> list, IRandom& random) {
  const std::size_t half = (list.size() >= 2) ? (list.size() - 2) / 2 : 0;
  std::vector<std::string> front(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(half));
  front.push_back("QU");
  ListExtensions::ShuffleAll(front, random);
  front.insert(front.end(), list.begin() + static_cast<std::ptrdiff_t>(half), list.end());
  return front;
}

bool QuInFirstHalf(const std::vector<std::string>& letters) {
  const auto qu = std::find(letters.begin(), letters.end(), "QU");
  return qu == letters.end() || static_cast<std::size_t>(qu - letters.begin()) < letters.size() / 2;
}

}  // namespace

DeckBuilder::DeckBuilder(IRandom& random)
    : vowels(Split("A,E,I,O,U")),
      consonants(Split("B,C,D,F,G,H,J,K,L,M,N,P,QU,R,S,T,V,W,X,Y,Z,ER,TH,ED,SH")),
      noDupes(Split("QU,J,X,Z,ER,TH,ED,SH")),
      random_(random) {}

bool DeckBuilder::IsVowel(const std::string& letters) const { return Contains(vowels, letters); }
bool DeckBuilder::IsConsonant(const std::string& letters) const { return Contains(consonants, letters); }

std::vector<std::string> DeckBuilder::BuildLargeCandidate(int deckSize, bool excludeDoubleLetters) {
  std::vector<std::string> list = Split("A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,R,S,T,U,V,W,X,Y,Z");
  if (!excludeDoubleLetters) AppendAll(list, Split("ER,TH,ED,SH"));
  AppendAll(list, Split("A,A,E,E,I,I,O,O,T,R,S,N,D"));
  ListExtensions::ShuffleAll(list, random_);
  const std::vector<std::string>& bag = LargeBag();
  const int draws = deckSize - (excludeDoubleLetters ? 39 : 43);
  for (int i = 0; i < draws; ++i)
    list.push_back(bag[static_cast<std::size_t>(random_.Range(0, static_cast<int>(bag.size())))]);
  return PlaceQuInFirstHalf(std::move(list), random_);
}

std::vector<std::string> DeckBuilder::BuildSmallCandidate(int deckSize, bool excludeDoubleLetters) {
  deckSize = std::max(deckSize, 30);
  std::vector<std::string> list = Split("A,C,D,E,G,H,I,L,M,N,O,P,R,S,T,U");
  AppendAll(list, Split("A,E,I,O,T,R,S,N,D"));
  ListExtensions::ShuffleAll(list, random_);
  const std::vector<std::string>& bag = SmallBag(excludeDoubleLetters);
  while (static_cast<int>(list.size()) < deckSize) {
    const std::string& letter = bag[static_cast<std::size_t>(random_.Range(0, static_cast<int>(bag.size())))];
    if (Contains(noDupes, letter) && Contains(list, letter)) continue;
    list.push_back(letter);
  }
  const auto qu = std::find(list.begin(), list.end(), "QU");
  if (qu == list.end()) return list;
  list.erase(qu);
  return PlaceQuInFirstHalf(std::move(list), random_);
}

void DeckBuilder::Bump(std::vector<std::string>& letters, std::size_t i) const {
  const std::size_t other = (i + 1 < letters.size()) ? i + 1 : 0;
  std::swap(letters[i], letters[other]);
}

bool DeckBuilder::ValidityPass(std::vector<std::string>& letters) const {
  bool valid = true;
  int v = 0;
  int c = 0;
  for (std::size_t i = 1; i < letters.size(); ++i) {
    if (letters[i] == letters[i - 1]) {
      valid = false;
      Bump(letters, i);
    }
    if (IsVowel(letters[i])) {
      if (IsVowel(letters[i - 1])) {
        if (++v >= 3) {
          valid = false;
          Bump(letters, i);
        }
      } else {
        v = 0;
      }
    }
    if (IsConsonant(letters[i])) {
      if (IsConsonant(letters[i - 1])) {
        if (++c >= 4) {
          valid = false;
          Bump(letters, i);
        }
      } else {
        c = 0;
      }
    }
  }
  return valid;
}

void DeckBuilder::ApplyMultiplierCards(std::vector<Card>& deck, int doubleLetterCount,
                                       int tripleLetterCount) {
  const int size = static_cast<int>(deck.size());
  doubleLetterCount = std::max(doubleLetterCount, 0);
  tripleLetterCount = std::max(tripleLetterCount, 0);
  // Summed in 64 bits: two counts near the int limit must not wrap below the deck size.
  if (static_cast<long long>(doubleLetterCount) + tripleLetterCount > size) {
    // Each multiplier needs a card of its own; more than the deck holds would never finish.
    BoardLogWarning("DeckBuilder: " + std::to_string(doubleLetterCount) + " double-letter and " +
                    std::to_string(tripleLetterCount) + " triple-letter cards asked for a deck of " +
                    std::to_string(size) + " cards; clamped to the deck size");
    doubleLetterCount = std::min(doubleLetterCount, size);
    tripleLetterCount =
        size - doubleLetterCount < tripleLetterCount ? size - doubleLetterCount : tripleLetterCount;
  }
  std::vector<int> chosen;
  auto pick = [&](int multiplier) {
    int index = random_.Range(0, size);
    while (std::find(chosen.begin(), chosen.end(), index) != chosen.end()) index = random_.Range(0, size);
    chosen.push_back(index);
    deck[static_cast<std::size_t>(index)].SetLetterMultiplier(multiplier);
  };
  for (int i = 0; i < doubleLetterCount; ++i) pick(2);
  for (int i = 0; i < tripleLetterCount; ++i) pick(3);
}

void DeckBuilder::InitializeDeck(int deckSize, bool excludeDoubleLetters, int doubleLetterCount,
                                 int tripleLetterCount) {
  const bool small = deckSize <= 44;
  std::vector<std::string> candidate;
  bool accepted = false;
  for (int restart = 0; restart < kMaxRestarts && !accepted; ++restart) {
    candidate = small ? BuildSmallCandidate(deckSize, excludeDoubleLetters)
                      : BuildLargeCandidate(deckSize, excludeDoubleLetters);
    for (int pass = 0; pass < kPassesBeforeRestart; ++pass) {
      if (!ValidityPass(candidate)) continue;
      // The repair's swaps can carry the QU out of the first half, where
      // the deck must keep it; such a candidate is built again.
      accepted = QuInFirstHalf(candidate);
      break;
    }
  }
  if (!accepted)
    BoardLogError("DeckBuilder: no repairable deck of " + std::to_string(deckSize) +
                  " cards; dealing the last candidate");

  std::vector<Card> deck;
  deck.reserve(candidate.size());
  for (std::string& letters : candidate) deck.emplace_back(std::move(letters), 1, 1);
  ApplyMultiplierCards(deck, doubleLetterCount, tripleLetterCount);
  if (successCallback) successCallback(std::move(deck));
}

void DeckBuilder::ConvertOverrideStringListToCards(const std::vector<std::string>& letters) {
  std::vector<Card> deck;
  deck.reserve(letters.size());
  for (const std::string& text : letters) deck.emplace_back(text, 1, 1);
  if (successCallback) successCallback(std::move(deck));
}

std::vector<Card> DeckBuilder::GenerateExtraCards(int numExtraCards, IRandom& random) {
  if (numExtraCards <= 0) {
    BoardLogWarning("DeckBuilder: " + std::to_string(numExtraCards) + " extra cards asked for; none made");
    return {};
  }
  if (numExtraCards > 40) {
    // Past 40 the second pool runs out of letters.
    BoardLogWarning("DeckBuilder: " + std::to_string(numExtraCards) +
                    " extra cards asked for; clamped to 40");
    numExtraCards = 40;
  }
  const int n = std::min(numExtraCards, 22);
  std::string letters;
  letters += RandomLetterOf("STN", random);
  if (n >= 2) letters += RandomLetterOf("AEOI", random);
  if (n >= 3) letters += RandomLetterOf("LDR", random);
  if (n >= 4) {
    std::string pool = kExtraCardPool;
    for (char used : letters) RemoveLetter(pool, used);
    letters += RandomLetterOf(pool, random);
    while (static_cast<int>(letters.size()) < n) {
      RemoveLetter(pool, letters.back());
      letters += RandomLetterOf(pool, random);
    }
  }
  if (numExtraCards > 22) {
    std::string second = kExtraCardPool;
    for (int i = 0; i < 3; ++i) RemoveLetter(second, letters[static_cast<std::size_t>(i)]);
    for (int i = 0; i < numExtraCards - 22; ++i) {
      RemoveLetter(second, letters.back());
      letters += RandomLetterOf(second, random);
    }
  }
  std::vector<Card> cards;
  for (char letter : letters) cards.emplace_back(std::string(1, letter), 1, 1);
  cards[static_cast<std::size_t>(random.Range(0, static_cast<int>(cards.size())))].SetLetterMultiplier(2);
  ListExtensions::ShuffleAll(cards, random);
  return cards;
}

}  // namespace game
