#!/usr/bin/env python3
"""Builds the 26 word lists AList.json ... ZList.json from the Debian word
list (wamerican-large) and WordNet 3.0 (wordnet-base).

Each list is one JSON object; member name = the word in capitals, value =
{"PospUnits":[{"PospValue":..,"Definition":..},..]} for a word with its own
senses, or {"RefWordIntro":"plural of","RefWord":"BASE"} for an inflected
form, or {} for a word neither source defines. One word per line, written
with no blank between the closing quote and the colon: the game finds a word
by searching the raw text for "WORD": and never parses the list for that.

SCOWL's own lists (Debian's scowl package) only serve to drop the
abbreviations and roman numerals that the word list carries.

Usage: make_wordlists.py [--words FILE] [--wordnet DIR] [--scowl DIR] [--out DIR]
"""
import argparse
import json
import os
import re
import sys

POS_FILES = [("noun", "noun"), ("verb", "verb"), ("adj", "adjective"), ("adv", "adverb")]
WORD_RE = re.compile(r"^[a-z]+$")
MAX_SENSES_PER_POS = 3
MAX_SENSES = 6
MAX_DEFINITION = 160


def clean_gloss(gloss):
    """The gloss without its quoted examples, safe for the popup's rich text
    and free of double quotes (a quote could only ever be escaped, but a
    list without any keeps the raw-text word search obviously sound)."""
    text = gloss.strip()
    cut = text.find('; "')
    if cut >= 0:
        text = text[:cut]
    if text.startswith('"'):
        text = ""
    text = text.replace('"', "'").replace("<", "(").replace(">", ")")
    text = text.replace("\\", "/").replace("`", "'")
    text = re.sub(r"\s+", " ", text).strip().rstrip(";").strip()
    if len(text) > MAX_DEFINITION:
        cut = text.rfind(" ", 0, MAX_DEFINITION - 3)
        text = text[: cut if cut > 0 else MAX_DEFINITION - 3].rstrip(",;: ") + "..."
    return text


def initials(phrase):
    return "".join(p[0] for p in re.split(r"[_\-]+", phrase) if p)


def read_data(wndir, pos):
    """offset -> (member words as written, gloss)."""
    synsets = {}
    with open(os.path.join(wndir, "data." + pos), encoding="latin-1") as f:
        for line in f:
            if line.startswith("  "):
                continue
            head, _, gloss = line.partition(" | ")
            parts = head.split()
            offset = parts[0]
            count = int(parts[3], 16)
            words = [re.sub(r"\(.*\)$", "", parts[4 + 2 * i]) for i in range(count)]
            synsets[offset] = (words, gloss)
    return synsets


def read_index(wndir, pos):
    """lemma -> (synset offsets in sense order, tagged sense count)."""
    index = {}
    with open(os.path.join(wndir, "index." + pos), encoding="latin-1") as f:
        for line in f:
            if line.startswith("  "):
                continue
            parts = line.split()
            lemma = parts[0]
            synset_cnt = int(parts[2])
            p_cnt = int(parts[3])
            tagged = int(parts[5 + p_cnt])
            offsets = parts[6 + p_cnt: 6 + p_cnt + synset_cnt]
            index[lemma] = (offsets, tagged)
    return index


def read_exceptions(wndir, pos):
    exc = {}
    with open(os.path.join(wndir, pos + ".exc"), encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2:
                exc.setdefault(parts[0], parts[1:])
    return exc


def own_senses(word, wn):
    """The word's WordNet senses, most used part of speech first, without
    proper-noun senses (written with a capital in the synset) and without
    abbreviation senses (the word spells the initials of a synonym)."""
    groups = []
    for pos, label in POS_FILES:
        index, data = wn[pos]
        if word not in index:
            continue
        offsets, tagged = index[word]
        senses = []
        for off in offsets:
            members, gloss = data[off]
            written = [m for m in members if m.lower() == word]
            if not written or all(m != m.lower() for m in written):
                continue
            if any("_" in m and initials(m.lower()) == word for m in members):
                continue
            definition = clean_gloss(gloss)
            if definition and definition not in [d for _, d in senses]:
                senses.append((label, definition))
            if len(senses) == MAX_SENSES_PER_POS:
                break
        if senses:
            groups.append((tagged, len(groups), senses))
    groups.sort(key=lambda g: (-g[0], g[1]))
    out = []
    for _, _, senses in groups:
        out.extend(senses)
    return out[:MAX_SENSES]


def undouble(stem):
    if len(stem) >= 3 and stem[-1] == stem[-2] and stem[-1] not in "aeiou":
        return [stem, stem[:-1]]
    return [stem]


def candidate_bases(word, exc):
    """(intro, base) pairs for an inflected form, best guesses first."""
    out = []
    for base in exc["noun"].get(word, []):
        out.append(("plural of", base))
    for base in exc["verb"].get(word, []):
        if word.endswith("ing"):
            out.append(("present participle of", base))
        elif word.endswith("s") and not word.endswith("ss"):
            out.append(("third-person singular of", base))
        elif word.endswith(("en", "wn", "ne", "un")):
            out.append(("past participle of", base))
        else:
            out.append(("past tense of", base))
    for kind in ("adj", "adv"):
        for base in exc[kind].get(word, []):
            if base == word:
                continue
            out.append(("superlative of" if word.endswith("st") else "comparative of", base))
    rules = [
        ("ies", "y", "plural of"), ("ses", "s", "plural of"), ("xes", "x", "plural of"),
        ("zes", "z", "plural of"), ("ches", "ch", "plural of"), ("shes", "sh", "plural of"),
        ("men", "man", "plural of"), ("s", "", "plural of"),
        ("ies", "y", "third-person singular of"), ("es", "e", "third-person singular of"),
        ("es", "", "third-person singular of"), ("s", "", "third-person singular of"),
        ("ied", "y", "past tense of"), ("ed", "e", "past tense of"), ("ed", "", "past tense of"),
        ("ying", "ie", "present participle of"), ("ing", "e", "present participle of"),
        ("ing", "", "present participle of"),
        ("ier", "y", "comparative of"), ("er", "e", "comparative of"), ("er", "", "comparative of"),
        ("iest", "y", "superlative of"), ("est", "e", "superlative of"), ("est", "", "superlative of"),
    ]
    for suffix, repl, intro in rules:
        if word.endswith(suffix) and len(word) > len(suffix) + 1:
            stem = word[: -len(suffix)]
            if word.endswith("ss") and suffix == "s":
                continue
            stems = undouble(stem) if repl == "" and suffix != "s" else [stem]
            for s in stems:
                out.append((intro, s + repl))
    return out


POS_OF_INTRO = {
    "plural of": "noun",
    "third-person singular of": "verb",
    "past tense of": "verb",
    "past participle of": "verb",
    "present participle of": "verb",
    "comparative of": "adj",
    "superlative of": "adj",
}


def find_base(word, exc, wn, sensed, known):
    """The base a form refers to: one whose own senses include the part of
    speech the form needs; else any known word of the list."""
    fallback = None
    best = None
    for order, (intro, base) in enumerate(candidate_bases(word, exc)):
        if base == word or base not in known or base not in sensed:
            continue
        pos = POS_OF_INTRO[intro]
        if pos == "adj" and base not in wn["adj"][0]:
            pos = "adv"
        if base in wn[pos][0]:
            # "runs" is a verb form far more often than a plural: the base's
            # most used part of speech decides.
            key = (-wn[pos][0][base][1], order)
            if best is None or key < best[0]:
                best = (key, (intro, base))
        elif fallback is None:
            fallback = (intro, base)
    if best:
        return best[1]
    if fallback:
        return fallback
    # A form of a word that WordNet does not know still names its base.
    for intro, base in candidate_bases(word, exc):
        if base != word and base in known and len(base) >= 3:
            return intro, base
    return None


def scowl_sets(scowl_dir, max_size=70):
    """(word set, abbreviation and roman-numeral set) of the SCOWL lists up
    to the given size; empty sets when the scowl package is not there."""
    words, abbrev = set(), set()
    if not os.path.isdir(scowl_dir):
        print("scowl lists not found; abbreviations are not filtered", file=sys.stderr)
        return words, abbrev
    for name in os.listdir(scowl_dir):
        stem, _, size = name.rpartition(".")
        if not size.isdigit() or int(size) > max_size:
            continue
        if stem.endswith("-words"):
            target = words
        elif stem.endswith("-abbreviations") or stem == "special-roman-numerals":
            target = abbrev
        else:
            continue
        with open(os.path.join(scowl_dir, name), encoding="latin-1") as f:
            target.update(w.strip() for w in f)
    return words, abbrev


OFFENSIVE_RE = re.compile(
    r"\(ethnic slur\)|offensive (term|name|word)|obscene (term|word|slang)|vulgar (term|slang|word)"
    r"|\(vulgar|\(obscene|slang for (sexual|copulat)|(obscene|vulgar|offensive) terms? for",
    re.I)
STRONG_ROOTS = ("fuck", "shit", "cunt")
STRONG_PREFIXES = ("nigger", "nigga")
ROUGH_RE = re.compile(r"offensive|obscene|vulgar|slang|slur|disparaging|derogatory", re.I)


def read_word_file(path):
    with open(path, encoding="utf-8") as f:
        return {l.strip() for l in f if l.strip() and not l.startswith("#")}


def banned_words(entries, here):
    """Slurs and obscenities: a sense WordNet marks so, a strong root inside
    the word, or the hand list; then every form that refers to one of them."""
    allowed = read_word_file(os.path.join(here, "banned_allowed.txt"))
    extra = read_word_file(os.path.join(here, "banned_extra.txt"))
    banned = set()
    for w, e in entries.items():
        if w in allowed:
            continue
        if any(OFFENSIVE_RE.search(u["Definition"]) for u in e.get("PospUnits", [])):
            banned.add(w)
        elif any(r in w for r in STRONG_ROOTS) or w.startswith(STRONG_PREFIXES) or w in extra:
            banned.add(w)
    # Plurals of a banned word are banned too; other forms may be innocent
    # ("pricked", "chinking").
    for w, e in entries.items():
        if e.get("RefWordIntro") == "plural of" and e.get("RefWord", "").lower() in banned and w not in allowed:
            banned.add(w)
    return sorted(banned)


def fan_words(entries, banned, scowl_dir, here):
    """Three-letter words a player knows (SCOWL's lists up to size 35) that
    carry their own senses, none of them rude."""
    rude = banned | read_word_file(os.path.join(here, "banned_allowed.txt"))
    rude |= read_word_file(os.path.join(here, "fan_excluded.txt"))
    common = set()
    if os.path.isdir(scowl_dir):
        for name in os.listdir(scowl_dir):
            stem, _, size = name.rpartition(".")
            if stem in ("english-words", "american-words") and size.isdigit() and int(size) <= 35:
                with open(os.path.join(scowl_dir, name), encoding="latin-1") as f:
                    common.update(w.strip() for w in f)
    picked = [w for w, e in entries.items()
              if len(w) == 3 and "PospUnits" in e and w not in rude and (not common or w in common)
              and not any(ROUGH_RE.search(u["Definition"]) for u in e["PospUnits"])]
    return sorted(picked)


def has_vowel(word):
    return any(c in "aeiouy" for c in word)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--words", default="/usr/share/dict/american-english-large")
    ap.add_argument("--wordnet", default="/usr/share/wordnet")
    ap.add_argument("--scowl", default="/usr/share/dict/scowl")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets", "words"))
    args = ap.parse_args()

    wn = {pos: (read_index(args.wordnet, pos), read_data(args.wordnet, pos)) for pos, _ in POS_FILES}
    exc = {pos: read_exceptions(args.wordnet, pos) for pos, _ in POS_FILES}

    with open(args.words, encoding="utf-8") as f:
        # Lower-case entries only: capitalised ones are names, and anything
        # with an apostrophe, a dot or an accent is not spelt by the cards.
        words = sorted({w.strip() for w in f if WORD_RE.match(w.strip()) and len(w.strip()) >= 2})
    # The word list includes SCOWL's abbreviations and roman numerals; keep
    # those only when SCOWL also lists them as words ("mix", "dim").
    scowl_words, scowl_abbrev = scowl_sets(args.scowl)
    abbreviations = [w for w in words if w in scowl_abbrev and w not in scowl_words]
    words = [w for w in words if w not in set(abbreviations)]

    senses = {}
    for w in words:
        s = own_senses(w, wn)
        if s:
            senses[w] = s
    # No row reads fewer than three cards, so two-letter words are kept only
    # as the bases that longer forms refer to ("went" -> "go").
    words = [w for w in words if len(w) >= 3 or w in senses]
    # Undefined words without a vowel are initialisms and noises ("pwn", "hmm");
    # they are dropped first so that nothing refers to them.
    known = {w for w in words if w in senses or has_vowel(w)}
    entries = {}
    counts = {"own": 0, "ref": 0, "neither": 0, "dropped": len(words) - len(known)}
    for w in words:
        if w not in known:
            continue
        if w in senses:
            entries[w] = {"PospUnits": [{"PospValue": p, "Definition": d} for p, d in senses[w]]}
            counts["own"] += 1
            continue
        ref = find_base(w, exc, wn, senses, known)
        if ref:
            entries[w] = {"RefWordIntro": ref[0], "RefWord": ref[1].upper()}
            counts["ref"] += 1
        else:
            entries[w] = {}
            counts["neither"] += 1

    os.makedirs(args.out, exist_ok=True)
    total_bytes = 0
    for code in range(ord("A"), ord("Z") + 1):
        letter = chr(code)
        lines = []
        for w in sorted(entries):
            if w[0].upper() != letter:
                continue
            body = json.dumps(entries[w], separators=(",", ":"), ensure_ascii=True)
            lines.append(json.dumps(w.upper()) + ":" + body)
        text = "{\n" + ",\n".join(lines) + "\n}\n"
        path = os.path.join(args.out, letter + "List.json")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        total_bytes += len(text.encode("utf-8"))
        print(f"{letter}List.json: {len(lines)} words, {len(text)} bytes")

    here = os.path.dirname(os.path.abspath(__file__))
    banned = banned_words(entries, here)
    with open(os.path.join(args.out, "BanList.txt"), "w", encoding="utf-8", newline="\n") as f:
        # One line, no blanks: the game splits at each comma and compares exactly.
        f.write(",".join(w.upper() for w in banned))
    fans = fan_words(entries, set(banned), args.scowl, here)
    with open(os.path.join(args.out, "SmashWords.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps([w.upper() for w in fans]) + "\n")
    print(f"banned words: {len(banned)}; fan words: {len(fans)}")

    total = counts["own"] + counts["ref"] + counts["neither"]
    print(f"words: {total}")
    for key in ("own", "ref", "neither"):
        print(f"  {key}: {counts[key]} ({100.0 * counts[key] / total:.1f}%)")
    print(f"dropped (no vowel, undefined): {counts['dropped']}; abbreviations: {len(abbreviations)}")
    print(f"size of the 26 lists: {total_bytes} bytes ({total_bytes / 1e6:.1f} MB)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
