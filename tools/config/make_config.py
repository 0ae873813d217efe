#!/usr/bin/env python3
"""Writes the game's configuration texts into assets/config/:

- AppValues.json            the built-in tuning values (ID, Value, DictId)
- RemoteConfigDefaults.json the remote-configuration defaults: one object of
                            key -> text, as the remote service hands them out
                            (JSON-valued keys hold their JSON as text)
- GoalDescriptions.json     goal kind -> description text
- Lessons.json              the video lessons: clip name, title, text, thumbnail

The location list (Locations.json) is written by hand and only checked here.
Python 3 standard library only. Usage: make_config.py [--out DIR]
"""
import argparse
import json
import os
import sys

COINS, HEARTS, LOOK_AHEAD, FIRST_CLASS, REVAVED, SHIELD = -2, -1, 0, 1, 2, 3
UNDO, WILD_CARD, TRIPLE_WORD, FAN, HAMMER = 100, 102, 103, 104, 105


def reward(item, count):
    return {"ID": item, "Count": count}


# Tuning values: (GameValueIds member, value, remote override key).
APP_VALUES = [
    ("ZodezazShield", 40, "cost_zodezaz_shield"),
    ("LookAhead", 40, "cost_look_ahead"),
    ("Revaved", 60, "cost_revaved"),
    ("FirstClass", 50, "cost_first_class"),
    ("Undo", 10, "cost_undo"),
    ("WildCard", 30, "cost_wild_card"),
    ("TripleWord", 30, "cost_triple_word"),
    ("Fan", 50, "cost_fan"),
    ("Hammer", 30, "cost_hammer"),
    ("StartingCoins", 200, "starting_coins"),
    ("CoinsPerExtraCard", 10, "coins_per_extra_card"),
    ("ValueExtraCards", 90, "value_extra_cards"),
    ("ValueRefillHearts", 120, "value_refill_hearts"),
    ("RevealDailyReward", 8, "reveal_daily_reward"),
    ("StartingLookAhead", 0, "starting_look_ahead"),
    ("StartingFirstClass", 1, "starting_first_class"),
    ("StartingRevaved", 1, "starting_revaved"),
    ("StartingUndo", 3, "starting_undo"),
    ("StartingWildCard", 1, "starting_wild_card"),
    ("StartingTripleWord", 0, "starting_triple_word"),
    ("StartingFan", 1, "starting_fan"),
    ("StartingZodezazShield", 1, "starting_zodezaz_shield"),
    ("DailyChallengeUnlockCost", 100, "daily_challenge_unlock_cost"),
    ("DailyChallengeUnlockLevel", 25, "daily_challenge_unlock_level"),
    ("RevavedBonusUnlock", 33, "revaved_bonus_unlock"),
    ("MissionsStartLevel", 20, "missions_start_level"),
    ("StartingHammer", 1, "starting_hammer"),
    ("ChapterCheckpointRewards", 25, "chapter_checkpoint_rewards"),
    ("ChapterCheckpointRVRewards", 50, "chapter_checkpoint_rv_rewards"),
]

# End-of-chapter rewards: the last level of each chapter of Locations.json.
CHAPTER_REWARDS = [
    (15, [reward(COINS, 100), reward(UNDO, 2), reward(HAMMER, 1)]),
    (25, [reward(COINS, 125), reward(WILD_CARD, 1), reward(FAN, 1)]),
    (40, [reward(COINS, 150), reward(UNDO, 2), reward(SHIELD, 1)]),
    (55, [reward(COINS, 175), reward(HAMMER, 2), reward(REVAVED, 1)]),
    (70, [reward(COINS, 200), reward(FAN, 1), reward(FIRST_CLASS, 1)]),
    (90, [reward(COINS, 250), reward(UNDO, 3), reward(WILD_CARD, 2)]),
    (110, [reward(COINS, 300), reward(HAMMER, 2), reward(SHIELD, 2)]),
    (130, [reward(COINS, 350), reward(FAN, 2), reward(REVAVED, 2)]),
    (150, [reward(COINS, 500), reward(UNDO, 3), reward(FIRST_CLASS, 2), reward(HAMMER, 2)]),
]

# The daily suitcase: percent chances, summing to 100.
DAILY_REWARD = [
    (reward(COINS, 25), 30),
    (reward(COINS, 50), 15),
    (reward(COINS, 100), 5),
    (reward(UNDO, 2), 18),
    (reward(WILD_CARD, 1), 9),
    (reward(HAMMER, 1), 8),
    (reward(FAN, 1), 6),
    (reward(SHIELD, 1), 5),
    (reward(REVAVED, 1), 2),
    (reward(FIRST_CLASS, 1), 2),
]

# Monthly daily-challenge gifts at 20, 40 and 60 keys and at the month's full set.
MONTHLY_GIFTS = [
    [reward(COINS, 50), reward(UNDO, 1)],
    [reward(COINS, 75), reward(WILD_CARD, 1), reward(HAMMER, 1)],
    [reward(COINS, 100), reward(FAN, 1), reward(SHIELD, 1)],
    [reward(COINS, 250), reward(UNDO, 2), reward(REVAVED, 1), reward(FIRST_CLASS, 1)],
]
GIFT_YEARS = range(2024, 2031)

MISSIONS = [
    (1, 24, "SCORE", 1500, "Undo", "2x"),
    (2, 24, "WORD4", 12, "Hammer", "1x"),
    (3, 24, "STREAK", 5, "Fan", "30m"),
    (4, 48, "WORD5", 8, "Revaved", "60m"),
    (5, 24, "WORDS", 40, "Hearts", "30m"),
    (6, 24, "WORD3", 25, "WildCard", "2x"),
    (7, 48, "SCORE", 4000, "Hammer", "2x"),
    (8, 72, "WORD6", 3, "FirstClass", "60m"),
    (9, 48, "WORD4", 25, "TripleWord", "2x"),
    (10, 48, "STREAK", 8, "ZodezazShield", "30m"),
]

# (clip name, title, text, the clip's length in seconds as vorna-lessonclips prints it, coins)
LESSONS = [
    ("lesson01_placing_cards", "Placing cards",
     "Drop the face-up card into any letter box. A row that reads a word of three cards or more scores.", 28.9, 25),
    ("lesson02_skipping", "Skipping a card",
     "No good spot? Skip the card, but a skip breaks your streak.", 20.93, 25),
    ("lesson03_zodezaz", "Zodezaz and locks",
     "Break a word and you Zodezaz: later in the trip a box of that row locks until its row scores again.", 21.43, 50),
    ("lesson04_multipliers", "Multiplier cards",
     "Double and triple letter cards raise a word's points; a triple word card triples the lot.", 21.0, 50),
    ("lesson05_two_letter_cards", "Two-letter cards",
     "QU, ER, TH, ED and SH fill two letters with one card.", 23.73, 50),
    ("lesson06_power_ups", "Power-ups",
     "Undo, Wild Card, Triple Word, Fan and Hammer get you out of a tight spot.", 19.17, 75),
]

GOAL_DESCRIPTIONS = {
    "SCORE": "Score this many points before the deck runs out.",
    "WORD3": "Make this many words of exactly 3 cards.",
    "WORD4": "Make this many words of exactly 4 cards.",
    "WORD5": "Make this many words of exactly 5 cards.",
    "WORD6": "Make this many words of exactly 6 cards.",
    "WORDS": "Make this many words, of any length.",
    "STREAK": "Make a word with this many cards in a row. A card that makes no word, or a skip, starts the count over.",
    "ROWWORDS": "Make the number of words marked beside each row.",
    "FULL": "Fill every letter box on the board with cards that read words.",
}

WORD_SCORE_BUCKETS = [
    {"minScore": 200, "word": "LEGENDARY!", "numStars": 10},
    {"minScore": 120, "word": "AMAZING!", "numStars": 5},
    {"minScore": 80, "word": "SUPERB!", "numStars": 3},
    {"minScore": 50, "word": "GREAT!", "numStars": 0},
]

# Extra-card entries per loss in a row (the game adds 5 to each; an entry of
# 5 or more drops the video continue).
CONTINUE_USED = [0, 0, 3, 5, 10, 15]
CONTINUE_USED_DAILY = [0, 0, 5, 10, 15, 20, 25]

STARTER_PACK = {
    "popupHeaderText": "WELCOME, TRAVELER!",
    "timeLeftFormat": "ENDS IN: ",
    "bundleName": "Starter Pack",
    "badgeText": "BEST VALUE",
    "bundleBackColor": "#2E86AB",
    "showAfterLevel": 10,
    "cooldownTimeHours": 24,
    "expiresAfterXDays": 3,
    "iOSProductID": "vorna_starter_pack",
    "googleProductID": "vorna_starter_pack",
    "bundleItems": [reward(COINS, 500), reward(UNDO, 3), reward(WILD_CARD, 2),
                    reward(HAMMER, 2), reward(FAN, 2), reward(SHIELD, 2)],
}

POWERUP_OFFER = {
    "IsActive": True,
    "LevelRequirement": 20,
    "DaysCooldown": 3,
    "Bundles": [
        {"PowerupCount": 3, "CoinCount": 100, "BundleId": "offer_undo_3", "PercentOff": "50% OFF",
         "HeaderText": "OUT OF UNDOS?", "DescriptionLine1": "3 Undos and 100 coins",
         "DescriptionLine2": "Take back any move, score and all."},
        {"PowerupCount": 2, "CoinCount": 100, "BundleId": "offer_wildcard_2", "PercentOff": "50% OFF",
         "HeaderText": "NEED A WILD CARD?", "DescriptionLine1": "2 Wild Cards and 100 coins",
         "DescriptionLine2": "Pick the exact letter you need."},
        {"PowerupCount": 2, "CoinCount": 100, "BundleId": "offer_fan_2", "PercentOff": "40% OFF",
         "HeaderText": "CLEAR THE ROW!", "DescriptionLine1": "2 Fans and 100 coins",
         "DescriptionLine2": "Blow a row clean and start a new word."},
        {"PowerupCount": 2, "CoinCount": 100, "BundleId": "offer_hammer_2", "PercentOff": "40% OFF",
         "HeaderText": "STUCK ON A LOCK?", "DescriptionLine1": "2 Hammers and 100 coins",
         "DescriptionLine2": "Smash a lock or a stray card."},
    ],
}

# Title lists: quoted titles joined by commas with no blanks (the game splits
# them at quote-comma-quote).
DAILY_REWARD_TITLES = ["Your daily suitcase is packed!", "A free suitcase is waiting at the gate!",
                       "Your daily gift has landed!"]
LIFE_REFILLED_TITLES = ["Your hearts are full again!", "Ready for the next stop?",
                        "All hearts restored. Time to travel!"]


def text(value):
    """A remote value as the service hands it out: text."""
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def gifts():
    out = []
    for year in GIFT_YEARS:
        for month in range(1, 13):
            for n, items in enumerate(MONTHLY_GIFTS, start=1):
                out.append({"giftNum": (year * 100 + month) * 10 + n, "bundleItems": items})
    return {"Gifts": out}


def remote_defaults():
    return {
        "GameValues": "{}",
        "LevelOverrides": text({"minAppVersionRequired": "1.0.0", "levelOverrides": []}),
        "starter_pack": text(STARTER_PACK),
        "powerupOffer": text(POWERUP_OFFER),
        "DailyReward": text([{"Reward": r, "Probability": p} for r, p in DAILY_REWARD]),
        "notification_prerequest_text":
            "May we remind you when your free daily suitcase is ready and your hearts are full again?",
        "daily_reward_notification_text": text(DAILY_REWARD_TITLES),
        "life_refilled_notification_text": text(LIFE_REFILLED_TITLES),
        "rate_game_trigger_levels": "12,30,60,100",
        "missions": text([{"ID": i, "Duration": d, "GoalType": g, "GoalValue": v,
                           "RewardType": rt, "RewardValue": rv} for i, d, g, v, rt, rv in MISSIONS]),
        "word_score_buckets": text(WORD_SCORE_BUCKETS),
        "continue_used": text([{"continue_card_count": n} for n in CONTINUE_USED]),
        "continue_used_daily": text([{"continue_card_count": n} for n in CONTINUE_USED_DAILY]),
        "continueViaRV_enabled": "true",
        "VornaUReward": text({"videoInfos": [
            {"FileName": f, "Active": True, "BundleItems": [reward(COINS, coins)]}
            for f, _, _, _, coins in LESSONS]}),
        "progress_bar_rewards2": text({"Rewards": [
            {"levelNum": lvl, "bundleItems": items} for lvl, items in CHAPTER_REWARDS]}),
        "daily_challenge_rewards": text(gifts()),
        "PrivacyLink": "https://example.org/vorna/privacy",
        # Read by the analytics kit's remote reader, which nothing starts.
        "adaptive_banners": "false",
        "rh_hintCooldown_seconds": "30",
        "rh_tarvok_beta": "false",
        "rh_tarvok_beta3": "false",
        "tlc_tarvok_beta": "false",
        "first_mini_puzzle_ad_grace_period": "0",
        "mini_puzzles_ad_switch": "false",
    }


def write(path, value):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(value, f, indent=2, ensure_ascii=False)
        f.write("\n")


def check_locations(path):
    with open(path, encoding="utf-8") as f:
        locations = json.load(f)["BackgroundList"]
    levels = [loc["MinLevel"] for loc in locations]
    if levels != sorted(levels, reverse=True) or len(set(levels)) != len(levels):
        raise SystemExit(f"{path}: MinLevel must strictly descend, got {levels}")
    ends = sorted(lvl - 1 for lvl in levels if lvl > 4)
    if ends != [lvl for lvl, _ in CHAPTER_REWARDS]:
        raise SystemExit(f"chapter rewards {[lvl for lvl, _ in CHAPTER_REWARDS]} do not end the chapters {ends}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                  "assets", "config"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    check_locations(os.path.join(args.out, "Locations.json"))
    write(os.path.join(args.out, "AppValues.json"),
          [{"ID": name, "Value": value, "DictId": key} for name, value, key in APP_VALUES])
    write(os.path.join(args.out, "RemoteConfigDefaults.json"), remote_defaults())
    write(os.path.join(args.out, "GoalDescriptions.json"), GOAL_DESCRIPTIONS)
    write(os.path.join(args.out, "Lessons.json"), {"Lessons": [
        {"FileName": f, "Title": t, "Description": d, "Thumbnail": "thumb_" + f, "LengthSeconds": s}
        for f, t, d, s, _ in LESSONS]})
    print(f"wrote config to {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
