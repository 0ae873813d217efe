#!/usr/bin/env bash
# Generates the game's short sound clips into assets/audio/ with sox
# (Debian package "sox"; only this script needs it, the clips are committed).
# Every clip is 22050 Hz mono 16-bit WAV; sox runs in repeatable mode so the
# noise-based clips come out the same on every run.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../assets/audio}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

SOX=(sox -R -q)
FMT=(-r 22050 -c 1 -b 16)

# gen NAME EFFECTS...: one clip from sox's synth and effects.
gen() {
  local name="$1"; shift
  "${SOX[@]}" -n "${FMT[@]}" "$out/$name.wav" "$@"
}

# part FILE EFFECTS...: a piece for seq/mix.
part() {
  local file="$1"; shift
  "${SOX[@]}" -n "${FMT[@]}" "$tmp/$file.wav" "$@"
}

# seq NAME PIECE...: pieces one after the other.
seq_() {
  local name="$1"; shift
  local files=()
  for p in "$@"; do files+=("$tmp/$p.wav"); done
  "${SOX[@]}" "${files[@]}" "$out/$name.wav"
}

# mix NAME PIECE...: pieces played together.
mix() {
  local name="$1"; shift
  local files=()
  for p in "$@"; do files+=("$tmp/$p.wav"); done
  "${SOX[@]}" -m "${files[@]}" "$out/$name.wav"
}

# note FILE FREQ SECONDS [WAVE]: a plucked note that dies away.
note() {
  part "$1" synth "$3" "${4:-sine}" "$2" fade l 0.005 "$3" "$(awk "BEGIN{print $3*0.9}")" vol 0.7
}

# silence FILE SECONDS
silence() {
  part "$1" trim 0 "$2"
}

# --- taps and clicks -------------------------------------------------------
gen buttonClick  synth 0.03 square 1800 fade 0 0.03 0.025 vol 0.4
gen BlipTap      synth 0.07 sine 1250 fade 0.002 0.07 0.05 vol 0.6
gen powerUpClick synth 0.05 square 880 fade 0 0.05 0.02 vol 0.35 : synth 0.07 square 1320 fade 0 0.07 0.05 vol 0.35
gen CardFlick    synth 0.04 whitenoise gain -6 highpass 3000 fade 0 0.04 0.035 vol 0.8
gen cardFlip     synth 0.08 whitenoise gain -6 highpass 2000 lowpass 7000 fade 0.005 0.08 0.06 vol 0.8
gen Paperflip    synth 0.1 pinknoise gain -6 bandpass 3000 1500 fade 0.01 0.1 0.07 vol 0.9
gen SnapDry      synth 0.035 whitenoise gain -6 highpass 1500 fade 0 0.035 0.03 vol 0.9
gen placeCard    synth 0.08 brownnoise gain -6 lowpass 900 fade 0 0.08 0.07 vol 0.9
gen MuffShort    synth 0.1 pinknoise gain -6 lowpass 500 fade 0.005 0.1 0.08 vol 0.9
part peck        synth 0.025 square 2400 fade 0 0.025 0.02 vol 0.4
silence gap60 0.06
seq_ Pecked peck gap60 peck

# --- thumps, hits and pops -------------------------------------------------
gen Thump        synth 0.16 sine 90:45 fade 0 0.16 0.14 vol 0.95
gen Thump4       synth 0.22 sine 70:38 fade 0 0.22 0.2 vol 0.95
gen SlowPunch    synth 0.35 sine 85:35 fade 0.02 0.35 0.3 overdrive 5 vol 0.8
gen closeHit     synth 0.12 sine 140:60 fade 0 0.12 0.1 vol 0.9
gen Dummm        synth 0.6 sine 110 fade l 0.01 0.6 0.5 vol 0.8
part hammerLow   synth 0.2 sine 110:45 fade 0 0.2 0.18 vol 0.9
part hammerCrack synth 0.2 whitenoise gain -6 highpass 2500 fade 0 0.2 0.19 vol 0.5
mix hammerHit hammerLow hammerCrack
gen PlopEnhanced synth 0.12 sine 650:180 fade 0 0.12 0.09 vol 0.8
gen WinkPlop     synth 0.11 sine 480:1050 fade 0 0.11 0.08 vol 0.7
gen bubblePop    synth 0.08 sine 400:1300 fade 0 0.08 0.05 vol 0.7
part popNoise    synth 0.05 whitenoise gain -6 highpass 1200 fade 0 0.05 0.045 vol 0.5
part popTone     synth 0.1 sine 300:900 fade 0 0.1 0.07 vol 0.8
mix popOpen popNoise popTone
gen BoingBubble  synth 0.4 sine 200:620 tremolo 14 60 fade 0 0.4 0.3 vol 0.8
gen PercNot      synth 0.09 sine 420 fade l 0 0.09 0.085 vol 0.9 : synth 0.12 sine 300 fade l 0 0.12 0.11 vol 0.9
gen lockBounce   synth 0.09 sine 320:210 fade 0 0.09 0.07 vol 0.8 : synth 0.07 sine 280:200 fade 0 0.07 0.06 vol 0.5
gen cantPlaceCard synth 0.28 square 140 gain -6 tremolo 20 50 lowpass 1500 fade 0 0.28 0.1 vol 0.5

# --- swishes and whooshes --------------------------------------------------
gen Whoosh       synth 0.45 pinknoise gain -6 highpass 300 lowpass 3000 fade q 0.15 0.45 0.25 vol 0.9
gen Whoosh2      synth 0.35 brownnoise gain -6 highpass 200 lowpass 2500 fade q 0.08 0.35 0.25 vol 0.9
gen SoftSwish    synth 0.28 pinknoise gain -6 lowpass 2000 fade h 0.08 0.28 0.18 vol 0.7
gen ClearSwish   synth 0.32 whitenoise gain -6 highpass 1500 fade q 0.05 0.32 0.22 vol 0.6
gen SpoonSwish   synth 0.22 whitenoise gain -6 bandpass 2500 800 fade q 0.04 0.22 0.15 vol 0.8
gen lockFly      synth 0.25 pinknoise gain -6 highpass 1200 fade q 0.05 0.25 0.18 vol 0.8
gen fanTravel    synth 0.6 pinknoise gain -6 lowpass 1500 tremolo 24 70 fade q 0.1 0.6 0.3 vol 0.9
gen airplaneFlyby synth 2.2 brownnoise gain -6 lowpass 1100 tremolo 40 15 fade q 0.9 2.2 1.0 vol 0.9
gen revavedWalk  synth 0.06 brownnoise gain -6 lowpass 700 fade 0 0.06 0.05 pad 0 0.16 : synth 0.06 brownnoise gain -6 lowpass 600 fade 0 0.06 0.05 pad 0 0.16 : synth 0.06 brownnoise gain -6 lowpass 700 fade 0 0.06 0.05 pad 0 0.16 : synth 0.06 brownnoise gain -6 lowpass 600 fade 0 0.06 0.05
gen ShrinkImpulse synth 0.25 sine 1200:200 fade 0 0.25 0.1 vol 0.7
part cometTone   synth 0.7 sine 200:1600 fade q 0.05 0.7 0.3 vol 0.6
part cometNoise  synth 0.7 pinknoise gain -6 highpass 800 fade q 0.3 0.7 0.3 vol 0.6
mix cometLaunch cometTone cometNoise
part shwingNoise synth 0.35 whitenoise gain -6 highpass 4000 fade q 0.02 0.35 0.3 vol 0.4
part shwingTone  synth 0.35 sine 3000:5200 fade q 0.02 0.35 0.3 vol 0.4
mix Shwing shwingNoise shwingTone
gen undo         synth 0.2 sine 900:300 fade 0 0.2 0.08 vol 0.7

# --- chimes, coins and sparkles --------------------------------------------
note coinA 1319 0.07
note coinB 1760 0.3
seq_ CoinDrop coinA coinB
gen CoinFlipShimmer synth 0.5 sine 2000:2600 tremolo 18 80 fade 0.01 0.5 0.3 vol 0.6
gen ShinyCoin    synth 0.45 sine 2637 tremolo 22 60 fade l 0.005 0.45 0.4 vol 0.6
gen DingHit      synth 0.7 sine 1760 fade l 0.002 0.7 0.65 vol 0.7
note tinkA 2637 0.3
note tinkB 3951 0.3
mix GlassTink2 tinkA tinkB
note chime1 660 0.12
note chime2 990 0.35
seq_ boxEarned chime1 chime2
note gift1 784 0.08
note gift2 1047 0.08
note gift3 1319 0.3
seq_ boxGift gift1 gift2 gift3
note sp1 1568 0.05
note sp2 2093 0.05
note sp3 2637 0.05
note sp4 3136 0.25
seq_ CartoonSparkle sp1 sp2 sp3 sp4
gen MagicSparkle synth 0.6 sine 2093:3520 tremolo 30 70 fade 0.01 0.6 0.45 vol 0.5
gen wildCard     synth 0.55 sine 880:1760 tremolo 16 60 fade 0.01 0.55 0.35 vol 0.6
note mar1 784 0.12
note mar2 1047 0.3
seq_ MarimbaCorrect mar1 mar2
note wf1 784 0.09
note wf2 1175 0.2
seq_ wordFormed wf1 wf2
note rc1 1047 0.07
note rc2 1319 0.07
note rc3 1568 0.35
seq_ rewardClaim rc1 rc2 rc3
note hr1 523 0.1
note hr2 659 0.1
note hr3 784 0.1
note hr4 1047 0.35
seq_ heartRestore hr1 hr2 hr3 hr4
part unlockClick synth 0.03 square 1500 fade 0 0.03 0.02 vol 0.4
note unlockChime 1319 0.3
seq_ unlock unlockClick unlockChime
gen barFilling   synth 0.8 sine 300:900 fade 0.02 0.8 0.1 vol 0.6
part confPop     synth 0.05 whitenoise gain -6 highpass 1000 fade 0 0.05 0.045 vol 0.8
seq_ confettiPop confPop sp2 sp3 sp4

# --- fanfares --------------------------------------------------------------
note gc1 523 0.09 triangle
note gc2 659 0.09 triangle
note gc3 784 0.09 triangle
note gc4 1047 0.35 triangle
seq_ goalComplete gc1 gc2 gc3 gc4
note lu1 392 0.08 square
note lu2 523 0.08 square
note lu3 659 0.08 square
note lu4 784 0.3 square
seq_ levelUp lu1 lu2 lu3 lu4
note f1 523 0.14 triangle
note f2 659 0.14 triangle
note f3 784 0.14 triangle
note f4 1047 0.6 triangle
seq_ win f1 f2 f3 f4
note f5 784 0.12 triangle
note f6 1047 0.12 triangle
note f7 1319 0.9 triangle
seq_ win3 f1 f2 f3 f4 f5 f6 f7
note go1 392 0.22 triangle
note go2 330 0.22 triangle
note go3 262 0.7 triangle
seq_ gameOver go1 go2 go3
# High-score words: the more stars, the bigger the fanfare.
seq_ hsw8 gc3 gc4
seq_ hsw5 gc1 gc2 gc3 gc4
seq_ hsw7 lu1 lu2 lu3 lu4 f4
seq_ hsw6 f1 f2 f3 f4 f5 f6 f7

# --- odd ones --------------------------------------------------------------
gen Wobbly       synth 0.5 sine 380:420 tremolo 7 90 fade 0.02 0.5 0.2 vol 0.7

# --- zodezaz sequence (sounds the scene picks) ------------------------------
gen zodezazBuzz     synth 0.4 square 110 gain -6 tremolo 30 60 lowpass 1200 fade 0 0.4 0.15 vol 0.5
gen zodezazShatter  synth 0.45 whitenoise gain -6 highpass 2000 fade l 0 0.45 0.44 vol 0.7
part slamLow        synth 0.18 sine 100:50 fade 0 0.18 0.16 vol 0.9
part slamClick      synth 0.04 square 1200 fade 0 0.04 0.03 vol 0.4
mix zodezazLockSlam slamLow slamClick
gen zodezazShieldHum synth 0.6 sine 220 tremolo 6 40 fade 0.05 0.6 0.25 vol 0.6
gen zodezazSlide    synth 0.3 pinknoise gain -6 lowpass 1800 fade q 0.05 0.3 0.2 vol 0.7

# Same peak level for every clip; the game sets each sound's volume when it plays it.
for clip in "$out"/*.wav; do
  "${SOX[@]}" "$clip" "$tmp/level.wav" norm -3
  mv "$tmp/level.wav" "$clip"
done

echo "wrote $(ls "$out"/*.wav | wc -l) clips to $out"
