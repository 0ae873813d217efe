# The README's two commands.
JOBS ?= $(shell nproc)

.PHONY: play test setup build-release build-debug bench

setup:
	bash scripts/setup.sh

build-release: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-debug: setup
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

play: build-release
	bash scripts/play.sh build/release

test: build-debug
	ctest --preset debug

bench: build-release
	./build/release/bench/vorna_bench
