/*
 * Plays a whole deal of a level from a seed, without a screen, and reports how it went. The Deal
 * constructor builds the deck, the goals and the rows in that order; its Play then draws card
 * after card, asks for a box, and either places the card or breaks the streak. Choose only
 * estimates what a box would bring, while Place changes the board, the goals, the streak and the
 * locks. Both sides share the rows and goals, and the list of lockable boxes has to follow each
 * change of a card or lock.
 */
#include "tools/levels/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "board/cards/DeckBuilder.h"
#include "board/goals/LevelGoals.h"
#include "board/goals/NumberGoal.h"
#include "board/goals/RowGoal.h"
#include "board/rows/RowReading.h"
#include "board/rows/ZodezazLock.h"

namespace game {

bool BotRules::TutorialRuns(int level) const {
  return std::find(tutorialLevels.begin(), tutorialLevels.end(), level) != tutorialLevels.end();
}

namespace {

// A box by its row and its place in the row, both from 0. The equality lets std::find look a slot
// up in targets_.
struct Slot {
  int row = 0;
  int box = 0;
  bool operator==(const Slot&) const = default;
};

// The symbol is a cached form of the card for PatternIndex, so cards go in through SetCard, which
// sets both. lock is the number of words the row must still make before the box opens; 0 is open.
struct Box {
  std::optional<Card> card;
  int symbol = PatternIndex::kNoCard;  // of the card; kNoCard also for a card no word can hold
  int lock = 0;
};

// validWordCount is the number of cards this row has added to the FULL goal, so that the same
// number can be taken off when its word is lost.
struct Row {
  std::vector<Box> boxes;
  bool hasValidWord = false;
  int validWordCount = 0;
};

// Weights of the bot's judgement.
constexpr double kWordBase = 2.0;
// The worth of one step toward an unmet goal. WordReward scales it by goal: 1.5 times for a word
// length or a row, half for the streak.
constexpr double kGoalStep = 8.0;
constexpr double kPotentialScale = 8.0;
// Charged for breaking a word, on top of losing the word's value. Where a broken word also brings
// a lock, kLockPenalty comes on top: 12 + 20 = 32.
constexpr double kBreakPenalty = 12.0;
constexpr double kLockPenalty = 20.0;
// Large against the other weights, so a box that wins at once is taken before one that only builds
// a better row.
constexpr double kWinBonus = 1000.0;

// One deal, played once: the deck position and score are never reset. It keeps references to the
// level, dictionary and patterns, which must outlive it.
class Deal {
 public:
  Deal(const Level& level, GameModes mode, std::uint32_t seed, const Dictionary& dictionary,
       const PatternIndex& patterns, const BotRules& rules)
      : level_(level), mode_(mode), dictionary_(dictionary), patterns_(patterns), random_(seed) {
    // A daily deal counts as level 0 whatever number its file carries, and never runs a tutorial.
    playerLevel_ = mode == GameModes::Daily ? 0 : level.levelNumber.value_or(0);
    tutorial_ = mode == GameModes::Normal && rules.TutorialRuns(playerLevel_);
    where_.levelNumber = mode == GameModes::Daily ? std::optional<int>(0) : level.levelNumber;
    where_.playerLevel = playerLevel_;
    where_.daily = mode == GameModes::Daily;
    where_.tutorialRunning = tutorial_;
    thirdBoxRule_ = tutorial_ && level.levelNumber == 15;
    // The order matters. The deck reads playerLevel_ and tutorial_ set above and takes the first
    // draws from random_, and the goals must exist before the rows, since a row that starts as a
    // word adds to FULL.
    BuildDeck();
    SetUpGoals();
    SetUpRows();
  }

  DealResult Play(Chooser chooser, bool record) {
    record_ = record;
    DealResult result;
    // Won is asked before each draw, so the deal stops at the winning card. A win on the last card
    // is caught by the second call after the loop.
    while (!Won() && next_ < deck_.size()) {
      const Card card = deck_[next_++];
      const std::optional<Slot> choice = chooser == Chooser::Bot ? Choose(card) : FirstBox(card);
      if (choice) {
        Place(card, *choice);
      } else {
        StreakBroken();
      }
      if (trace_) Trace(card, choice);
      if (record_)
        result.moves.push_back({card.CardLetters(), choice ? choice->row : -1, choice ? choice->box : -1});
    }
    result.won = Won();
    result.score = score_;
    // next_ already points past the winning card: a 40-card deck won on its 31st card leaves 9.
    result.cardsLeft = result.won ? static_cast<int>(deck_.size() - next_) : 0;
    result.words = words_;
    result.locks = locks_;
    return result;
  }

 private:
  void Trace(const Card& card, const std::optional<Slot>& choice) const {
    // An empty box prints as _, a locked card gets a *, and a row holding a word ends in ]+. A row
    // with C, a locked A and an empty box reads [CA*_].
    std::string board;
    for (const Row& row : rows_) {
      board += " [";
      for (const Box& box : row.boxes)
        board += box.card ? box.card->CardLetters() + (box.lock > 0 ? "*" : "") : "_";
      board += row.hasValidWord ? "]+" : "]";
    }
    // The strings built here for the arguments live until the call ends, so their c_str pointers
    // stay good while it prints.
    std::fprintf(stderr, "%-3s -> %s%s  score %d words %d\n", card.CardLetters().c_str(),
                 choice ? (std::to_string(choice->row) + "," + std::to_string(choice->box)).c_str() : "skip",
                 board.c_str(), score_, words_);
  }

  // ---- The level's set-up, as the game does it ----

  void BuildDeck() {
    DeckBuilder builder(random_);
    // Set before the deck is asked for, because the builder hands the cards over through this
    // callback alone.
    builder.SetSuccessCallback([this](std::vector<Card> cards) { deck_ = std::move(cards); });
    if (level_.deckOverride) {
      builder.ConvertOverrideStringListToCards(*level_.deckOverride);
    } else {
      builder.InitializeDeck(level_.deck_cardCount, level_.deck_excludeDoubleLetterCards,
                             level_.deck_doubleLetterCardsCount, level_.deck_tripleLetterCardsCount);
    }
    // Level 16's tutorial doubles the first card.
    if (tutorial_ && playerLevel_ == 16 && !deck_.empty()) {
      deck_.front().SetWordMultiplier(1);
      deck_.front().SetLetterMultiplier(2);
    }
  }

  void SetUpGoals() {
    const LevelGoals goals = LevelGoals::For(level_, mode_);
    for (const GoalTarget& goal : goals.numberGoals) {
      goals_[goal.kind] =
          std::make_unique<NumberGoal>(goal.target, "", nullptr, nullptr, false, goal.kind == SCORE);
    }
    if (goals.rowTargets) {
      const int rows = std::min<int>(static_cast<int>(level_.rowDefinition.size()), RowGoal::kBoardRows);
      rowGoal_ = std::make_unique<RowGoal>(rows, *goals.rowTargets, std::array<IGoalBox*, 4>{},
                                           std::array<IRowGoalDots*, 4>{}, nullptr, "");
    }
  }

  void SetUpRows() {
    for (const RowDefinition& definition : level_.rowDefinition) {
      Row row;
      // A negative space count gives a row without boxes. Starting cards beyond the last box are
      // dropped by the loop below, and null entries leave their box empty.
      row.boxes.resize(static_cast<std::size_t>(std::max(0, definition.spaceCount)));
      int present = 0;
      for (std::size_t i = 0; i < definition.startingCards.size() && i < row.boxes.size(); ++i) {
        const std::optional<StartingCard>& entry = definition.startingCards[i];
        if (!entry) continue;
        ++present;
        Card card(entry->letter, 1, 1);
        if (entry->modifier == "lock") row.boxes[i].lock = entry->modifierRequirement;
        if (entry->modifier == "doubleLetter") card.SetLetterMultiplier(2);
        if (entry->modifier == "tripleLetter") card.SetLetterMultiplier(3);
        SetCard(row.boxes[i], card);
      }
      // Whether the row starts as a word is taken from the level file, not looked up. Its cards
      // then count toward FULL from the start.
      row.hasValidWord = definition.startsAsValidWord;
      if (row.hasValidWord) {
        row.validWordCount = present;
        AddToGoal(FULL, present);
      }
      rows_.push_back(std::move(row));
    }
    // Recheck finds boxes through rows_, so it has to wait until the rows are in place.
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
      for (int b = 0; b < static_cast<int>(rows_[static_cast<std::size_t>(r)].boxes.size()); ++b)
        Recheck({r, b});
    }
  }

  void SetCard(Box& box, const Card& card) {
    box.card = card;
    box.symbol = PatternIndex::Symbol(card.CardLetters()).value_or(PatternIndex::kNoCard);
  }

  Box& At(const Slot& s) {
    return rows_[static_cast<std::size_t>(s.row)].boxes[static_cast<std::size_t>(s.box)];
  }

  // ---- The turn, as the game plays it ----

  void Recheck(const Slot& slot) {
    // Makes the slot's presence in targets_ match what IsZodezazTarget says of the box now.
    // Calling it twice changes nothing, so a slot is never listed double.
    const Box& box = At(slot);
    const auto at = std::find(targets_.begin(), targets_.end(), slot);
    if (IsZodezazTarget(box.card ? &*box.card : nullptr, box.lock)) {
      if (at == targets_.end()) targets_.push_back(slot);
    } else if (at != targets_.end()) {
      targets_.erase(at);
    }
  }

  void RemoveTarget(const Slot& slot) {
    targets_.erase(std::remove(targets_.begin(), targets_.end(), slot), targets_.end());
  }

  void ForgetLastBox() {
    // Place keeps the box played last out of targets_. Letting go of it rechecks it first, so it
    // can be picked for a lock again.
    if (last_) Recheck(*last_);
    last_.reset();
  }

  std::vector<const Card*> Cards(const Row& row) const {
    std::vector<const Card*> cards;
    cards.reserve(row.boxes.size());
    for (const Box& box : row.boxes) cards.push_back(box.card ? &*box.card : nullptr);
    return cards;
  }

  // Puts the card down, then reads the whole row again and takes one of four ways: too few cards,
  // no word, a lost word or a scored word. The played box leaves targets_ and the one before it is
  // rechecked first, so a lost word never offers the card just played for locking.
  void Place(const Card& card, const Slot& slot) {
    Box& box = At(slot);
    SetCard(box, card);
    RemoveTarget(slot);
    if (last_ && !(*last_ == slot)) Recheck(*last_);
    last_ = slot;
    Row& row = rows_[static_cast<std::size_t>(slot.row)];
    const RowReading reading = ReadRow(Cards(row));
    if (reading.cardCount < 3) {
      ForgetLastBox();
      StreakBroken();
      lock_.ClearZodezazdList();
    } else if (!IsValidWord(reading, dictionary_)) {
      StreakBroken();
      // Only a row that held a word can lose it and bring a lock. last_ stays set in that case,
      // which keeps the played box off the list until a later placement.
      if (row.hasValidWord) {
        LoseWord(row, slot.row);
      } else {
        ForgetLastBox();
        lock_.ClearZodezazdList();
      }
    } else {
      ScoreWord(row, slot.row, reading);
    }
  }

  void LoseWord(Row& row, int rowNum) {
    row.hasValidWord = false;
    if (ZodezazOutcomeFor(where_, true) == ZodezazOutcome::Lock) {
      auto positionInRow = [](const Slot& s) { return s.box; };
      // The picked box gets a lock of 1, so the next word made in its row opens it again. An empty
      // result locks nothing.
      if (const auto pick = lock_.AnimateLock(targets_, false, thirdBoxRule_, random_, positionInRow)) {
        At(pick->box).lock = 1;
        ++locks_;
      }
    }
    (void)rowNum;
    // Takes back what the row had added, so this must run before validWordCount is set to 0.
    AddToGoal(FULL, -row.validWordCount);
    StreakBroken();
    row.validWordCount = 0;
  }

  void ScoreWord(Row& row, int rowNum, const RowReading& reading) {
    ForgetLastBox();
    if (row.hasValidWord) {
      // FULL gets only the difference when a word replaces a word: growing from 3 cards to 4 adds
      // 1, so the row stands at 4 and not at 7.
      AddToGoal(FULL, reading.cardCount - row.validWordCount);
    } else {
      AddToGoal(FULL, reading.cardCount);
      row.hasValidWord = true;
    }
    row.validWordCount = reading.cardCount;
    // The word-length goals follow each other in GoalNames, so 5 cards give WORD3 + 2, the goal
    // for 5-card words. Longer words serve none of them.
    if (reading.cardCount >= 3 && reading.cardCount <= 6)
      AddToGoal(static_cast<GoalNames>(WORD3 + reading.cardCount - 3), 1);
    if (rowGoal_ && rowNum < static_cast<int>(rowGoal_->wordsPerRowGoal.size())) {
      rowGoal_->wordsPerRowGoal[static_cast<std::size_t>(rowNum)]->UpdateGoalValue(1);
      rowGoal_->UpdateGoalStatusAndGUI(rowNum);
    }
    AddToGoal(WORDS, 1);
    ++streak_;
    AddToGoal(STREAK, 1);
    std::vector<int> boxMultipliers(row.boxes.size(), 1);
    // The game:: is needed, because this class's own ScoreWord would otherwise hide the free
    // function that counts the points.
    const int points = game::ScoreWord(Cards(row), boxMultipliers, false).total;
    score_ += points;
    AddToGoal(SCORE, points);
    ++words_;
    lock_.ClearZodezazdList();
    for (int b = 0; b < static_cast<int>(row.boxes.size()); ++b) {
      Box& box = row.boxes[static_cast<std::size_t>(b)];
      // Each word in the row takes one off its locks, after the word was scored. A lock of 2 thus
      // opens with the second word, and the recheck brings targets_ up to date with the new locks
      // and cards.
      if (box.lock > 0) --box.lock;
      Recheck({rowNum, b});
    }
  }

  void StreakBroken() {
    if (streak_ == 0) return;
    // The goal was raised by 1 for each word of the streak, so taking streak_ off returns it by
    // exactly this streak's share.
    AddToGoal(STREAK, -streak_);
    streak_ = 0;
  }

  void AddToGoal(GoalNames kind, int amount) {
    auto it = goals_.find(kind);
    if (it != goals_.end()) it->second->UpdateGoalValue(amount);
  }

  bool Met(GoalNames kind) const {
    // A goal the level doesn't have counts as met, so the bot's weights for it drop out without a
    // separate test.
    auto it = goals_.find(kind);
    return it == goals_.end() || it->second->GetGoalStatus();
  }
  bool Has(GoalNames kind) const { return goals_.count(kind) != 0; }

  // Every goal must be met at the same moment, and FULL and STREAK can fall back again. A level
  // without goals counts as won before its first card.
  bool Won() const {
    if (rowGoal_ && !rowGoal_->GetIsCompleted()) return false;
    for (const auto& [kind, goal] : goals_) {
      if (!goal->GetGoalStatus()) return false;
    }
    return true;
  }

  // ---- The choice ----

  bool Accepts(const Box& box, const Card& card) const {
    // A locked box takes nothing. An open one may be covered, but not by a card with the same
    // letters.
    if (box.lock >= 1) return false;
    return !(box.card && box.card->CardLetters() == card.CardLetters());
  }

  std::optional<Slot> FirstBox(const Card& card) const {
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
      const Row& row = rows_[static_cast<std::size_t>(r)];
      for (int b = 0; b < static_cast<int>(row.boxes.size()); ++b) {
        if (Accepts(row.boxes[static_cast<std::size_t>(b)], card)) return Slot{r, b};
      }
    }
    return std::nullopt;
  }

  // The card symbols of a row, with one box changed.
  struct Pattern {
    std::array<int, PatternIndex::kMaxCards> symbols;
    // Tells an empty box from one whose card has no symbol; symbols holds kNoCard for both.
    std::array<bool, PatternIndex::kMaxCards> present{};
    int size = 0;
    int cards = 0;
    bool unplayable = false;  // holds a card no word can hold
  };

  // Reads the row as if changedBox held changedSymbol, leaving the board alone. With -1 it reads
  // the row as it stands.
  Pattern PatternOf(const Row& row, int changedBox, int changedSymbol) const {
    Pattern p;
    p.symbols.fill(PatternIndex::kNoCard);
    p.size = std::min<int>(static_cast<int>(row.boxes.size()), PatternIndex::kMaxCards);
    for (int b = 0; b < p.size; ++b) {
      const Box& box = row.boxes[static_cast<std::size_t>(b)];
      const bool has = b == changedBox || box.card.has_value();
      const int symbol = b == changedBox ? changedSymbol : box.symbol;
      if (!has) continue;
      p.present[static_cast<std::size_t>(b)] = true;
      ++p.cards;
      if (symbol == PatternIndex::kNoCard) p.unplayable = true;
      p.symbols[static_cast<std::size_t>(b)] = symbol;
    }
    return p;
  }

  // Whether the row reads a word: all its cards in one run of 3 or more that is in the lists.
  bool ReadsWord(const Pattern& p) const {
    if (p.unplayable || p.cards < 3) return false;
    int lo = 0;
    while (!p.present[static_cast<std::size_t>(lo)]) ++lo;
    // With the first card at lo, an unbroken run of p.cards must end here. Cards in boxes 1, 2 and
    // 4 give lo 1 and hi 3; box 3 is empty, so the loop below refuses the row.
    const int hi = lo + p.cards - 1;
    if (hi >= p.size) return false;
    std::array<int, PatternIndex::kMaxCards> word;
    word.fill(PatternIndex::kNoCard);
    for (int i = 0; i < p.cards; ++i) {
      if (!p.present[static_cast<std::size_t>(lo + i)]) return false;
      word[static_cast<std::size_t>(i)] = p.symbols[static_cast<std::size_t>(lo + i)];
    }
    return patterns_.Count(p.cards, word) > 0;
  }

  // How promising a row without a word is: the best run of boxes that its
  // cards could still become a word in.
  double Potential(const Pattern& p) const {
    if (p.cards == 0) return 0.0;
    if (p.unplayable) return 0.0;
    int lo = PatternIndex::kMaxCards, hi = -1;
    for (int b = 0; b < p.size; ++b) {
      if (p.present[static_cast<std::size_t>(b)]) {
        lo = std::min(lo, b);
        hi = std::max(hi, b);
      }
    }
    const bool fullBoard = !Met(FULL);
    double best = 0.0;
    // Tries each run of n boxes that covers the cards from lo to hi. Cards in boxes 1 and 2 of a
    // 5-box row give, for n = 3, the runs starting at 0 and 1.
    for (int n = std::max(3, hi - lo + 1); n <= p.size; ++n) {
      // While the FULL goal is open, a word shorter than the row doesn't help it, so only the
      // whole row is considered.
      if (fullBoard && n != p.size) continue;
      for (int a = std::max(0, hi - n + 1); a <= lo && a + n <= p.size; ++a) {
        std::array<int, PatternIndex::kMaxCards> known;
        known.fill(PatternIndex::kNoCard);
        for (int i = 0; i < n; ++i)
          known[static_cast<std::size_t>(i)] = p.symbols[static_cast<std::size_t>(a + i)];
        const std::uint32_t count = patterns_.Count(n, known);
        if (count == 0) continue;
        const double fill = static_cast<double>(p.cards) / n;
        // The squared fill favours nearly finished words, and the logarithm, capped at 32 words,
        // flattens the gain of more choices. Two cards of three with 7 possible words give 8 * 4/9
        // * log2(8) = 10.67, or 16 while the goal for 3-card words is open.
        double value = kPotentialScale * fill * fill * std::log2(1.0 + std::min<std::uint32_t>(count, 32));
        if (n >= 3 && n <= 6 && !Met(static_cast<GoalNames>(WORD3 + n - 3))) value *= 1.5;
        best = std::max(best, value);
      }
    }
    return best;
  }

  double WordValue(int cards, int rowSize) const {
    // A row holding a word is worth keeping; less so when the board must be full and it is short.
    // At least what the best almost-word is worth, so the bot completes words.
    double value = 24.0 + cards;
    // Four cards in a row of five are worth 28, or 22 while the board must be filled.
    if (!Met(FULL) && cards < rowSize) value -= 6.0;
    return value;
  }

  // The gain of a new word of that many cards and points on the row.
  double WordReward(int rowNum, int cards, int points, int cardsBefore) const {
    // A word serves the goals it counts for; past them it is worth little more than its points.
    double reward = kWordBase + points * 0.02;
    if (!Met(WORDS)) reward += kGoalStep;
    if (cards >= 3 && cards <= 6 && !Met(static_cast<GoalNames>(WORD3 + cards - 3)))
      reward += kGoalStep * 1.5;
    if (!Met(STREAK)) reward += kGoalStep * 0.5;
    if (!Met(FULL)) reward += (cards - cardsBefore) * 2.0;
    if (!Met(SCORE)) {
      // An unmet SCORE goal is surely in the map, since Met is true for a missing one, so at()
      // can't throw.
      const auto& goal = *goals_.at(SCORE);
      // At least 1, so the division below is defined. With 80 points missing, a word of 20 earns
      // 16 * 0.25 + 2 = 6 here.
      const int missing = std::max(1, goal.targetGoal - goal.currentAmountTowardsGoal);
      reward += kGoalStep * 2.0 * std::min(1.0, static_cast<double>(points) / missing) + points * 0.1;
    }
    if (rowGoal_ && rowNum < static_cast<int>(rowGoal_->wordsPerRowGoal.size()) &&
        !rowGoal_->wordsPerRowGoal[static_cast<std::size_t>(rowNum)]->GetGoalStatus())
      reward += kGoalStep * 1.5;
    return reward;
  }

  // Whether the word would win the level now.
  bool WinsWith(int rowNum, int cards, int points, int cardsBefore, bool wasWord) const {
    // Adds to each unmet goal what this one word would bring, and gives up at the first that would
    // still fall short.
    for (const auto& [kind, goal] : goals_) {
      if (goal->GetGoalStatus()) continue;
      int add = 0;
      if (kind == SCORE) add = points;
      if (kind == WORDS) add = 1;
      if (kind == STREAK) add = 1;
      if (kind == FULL) add = wasWord ? cards - cardsBefore : cards;
      if (kind >= WORD3 && kind <= WORD6 && cards == 3 + (kind - WORD3)) add = 1;
      if (goal->currentAmountTowardsGoal + add < goal->targetGoal) return false;
    }
    if (rowGoal_ && !rowGoal_->GetIsCompleted()) {
      for (int r = 0; r < static_cast<int>(rowGoal_->wordsPerRowGoal.size()); ++r) {
        const NumberGoal& goal = *rowGoal_->wordsPerRowGoal[static_cast<std::size_t>(r)];
        if (goal.GetGoalStatus()) continue;
        // One word raises one row's count, so an unmet target in another row rules the win out.
        if (r != rowNum || goal.currentAmountTowardsGoal + 1 < goal.targetGoal) return false;
      }
    }
    return true;
  }

  int PointsWith(const Row& row, int changedBox, const Card& card) const {
    std::vector<const Card*> cards = Cards(row);
    // Swaps the pointer in a copy of the row's list, so the board keeps its own card.
    cards[static_cast<std::size_t>(changedBox)] = &card;
    return game::ScoreWord(cards, std::vector<int>(row.boxes.size(), 1), false).total;
  }

  // Rates each box by how much the row gains over its present worth, and returns the best, or
  // nothing for a skip. The comparison is strict and starts at 0, so a box must beat the skip and
  // the first of equal boxes wins.
  std::optional<Slot> Choose(const Card& card) const {
    const int symbol = PatternIndex::Symbol(card.CardLetters()).value_or(PatternIndex::kNoCard);
    const bool locks = ZodezazOutcomeFor(where_, true) == ZodezazOutcome::Lock;
    std::optional<Slot> best;
    double bestValue = 0.0;  // the skip
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
      const Row& row = rows_[static_cast<std::size_t>(r)];
      const int size = static_cast<int>(row.boxes.size());
      const double before = row.hasValidWord ? WordValue(row.validWordCount, size)
                                             : Potential(PatternOf(row, -1, PatternIndex::kNoCard));
      for (int b = 0; b < size; ++b) {
        if (!Accepts(row.boxes[static_cast<std::size_t>(b)], card)) continue;
        const Pattern after = PatternOf(row, b, symbol);
        double value;
        if (ReadsWord(after)) {
          const int points = PointsWith(row, b, card);
          // Growing a 3-card word to 4 cards gives 28 - 27 = 1 for the row itself when FULL is met
          // or absent, plus the reward of a new word.
          value = WordReward(r, after.cards, points, row.hasValidWord ? row.validWordCount : 0) +
                  WordValue(after.cards, size) - before;
          if (WinsWith(r, after.cards, points, row.validWordCount, row.hasValidWord)) value += kWinBonus;
        } else if (row.hasValidWord && after.cards >= 3) {
          // Breaking a 3-card word worth 27 for a potential of 10.67 comes to -28.3, or -48.3
          // where a lock follows, so the skip beats it.
          value = Potential(after) - before - kBreakPenalty - (locks ? kLockPenalty : 0.0);
        } else {
          value = Potential(after) - before;
        }
        if (value > bestValue) {
          bestValue = value;
          best = Slot{r, b};
        }
      }
    }
    return best;
  }

  const Level& level_;
  GameModes mode_;
  const Dictionary& dictionary_;
  const PatternIndex& patterns_;
  // One stream serves both the deck and the lock picks, so a seed repeats the deal as long as the
  // draws keep their order.
  SeededRandom random_;
  int playerLevel_ = 0;
  bool tutorial_ = false;
  bool thirdBoxRule_ = false;
  ZodezazLevel where_;
  std::vector<Card> deck_;
  std::size_t next_ = 0;
  std::vector<Row> rows_;
  std::vector<Slot> targets_;
  std::optional<Slot> last_;
  ZodezazLock<Slot> lock_;
  std::map<GoalNames, std::unique_ptr<NumberGoal>> goals_;
  std::unique_ptr<RowGoal> rowGoal_;
  int streak_ = 0;
  int score_ = 0;
  int words_ = 0;
  int locks_ = 0;
  bool trace_ = std::getenv("VORNA_BOT_TRACE") != nullptr;
  bool record_ = false;
};

}  // namespace

// The dictionary and patterns are kept by reference and must outlive the Bot; the rules are its
// own copy.
Bot::Bot(const Dictionary& dictionary, const PatternIndex& patterns, BotRules rules)
    : dictionary_(dictionary), patterns_(patterns), rules_(std::move(rules)) {}

DealResult Bot::Play(const Level& level, GameModes mode, std::uint32_t seed, Chooser chooser) const {
  // Each call plays on a Deal of its own and leaves the Bot unchanged, which WinRate relies on
  // when its threads share one Bot.
  Deal deal(level, mode, seed, dictionary_, patterns_, rules_);
  return deal.Play(chooser, false);
}

DealResult Bot::PlayRecorded(const Level& level, GameModes mode, std::uint32_t seed) const {
  Deal deal(level, mode, seed, dictionary_, patterns_, rules_);
  return deal.Play(Chooser::Bot, true);
}

}  // namespace game
