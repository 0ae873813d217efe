# The README's two commands.
JOBS ?= $(shell nproc)

.PHONY: play test setup build-release build-debug build-relwithtests bench format check-format check-includes

setup:
	bash scripts/setup.sh

build-release: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-debug: setup
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

build-relwithtests: setup
	cmake --preset relwithtests
	cmake --build --preset relwithtests -j $(JOBS)

play: build-release
	bash scripts/play.sh build/release

# Both builds: the sanitizer build, then the optimised one; a test passes in both.
test: check-format check-includes build-debug build-relwithtests
	ctest --preset debug
	ctest --preset relwithtests

check-format: setup
	bash scripts/check-format.sh

# No folder includes one above it in the order of docs/ARCHITECTURE.md.
check-includes:
	python3 scripts/check-includes.py

format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 50 -P $(JOBS) clang-format-14 -i

bench: build-release
	./build/release/bench/vorna_bench
