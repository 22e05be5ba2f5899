# Every target installs the Debian packages that it needs (packages.txt) and then calls CMake.

INSTALL_PACKAGES ?= scripts/install_packages.sh
WARNINGS_AS_ERRORS ?= OFF
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
PREFIX ?= /usr/local

# A build that fails fails its target, though its output passes through a filter.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c

# $(call compile,PRESET,OPTIONS,TARGETS) and $(call check,PRESET). Only warnings and errors of the
# build are printed.
compile = cmake --preset $(1) $(2) -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WARNINGS_AS_ERRORS) >/dev/null && \
          cmake --build build/$(1) --parallel $(JOBS) --target $(3) -- --quiet | \
          { grep --line-buffered -vxF 'ninja: no work to do.' || true; }
check = scripts/check.sh build/$(1) $(JOBS)

.PHONY: build install run test test-install lint test-asan test-tsan test-aarch64 build-libcxx \
        fuzz bench clean

build:
	@$(INSTALL_PACKAGES) build
	@$(call compile,release,,orko_tamb_agent)

# The header, the library, a CMake package and a pkg-config file, under PREFIX.
install: build
	@cmake --install build/release --prefix "$(PREFIX)"

run:
	@$(INSTALL_PACKAGES) build
	@$(call compile,release,,run_example)

test:
	@$(INSTALL_PACKAGES) build test
	@$(call compile,release,-DTAMB_TESTS=ON,all)
	@$(call check,release)

# Installs into a temporary prefix, and builds a C host against it with CMake and with pkg-config.
test-install: build
	@scripts/check_install.sh build/release

lint:
	@$(INSTALL_PACKAGES) build lint
	@cmake --preset release >/dev/null
	@scripts/lint.sh

test-asan test-tsan: test-%:
	@$(INSTALL_PACKAGES) build test
	@$(call compile,$*,,all)
	@$(call check,$*)

# Also plays the example on both architectures and compares the two timelines. The example plays
# once everything is built, so that it does not share the machine with the compilers.
test-aarch64:
	@$(INSTALL_PACKAGES) build test cross
	@$(call compile,release,,timeline)
	@scripts/make_sysroot.sh build/aarch64-sysroot
	@$(call compile,aarch64,,all)
	@$(call compile,aarch64,,timeline)
	@diff build/release/timeline.txt build/aarch64/timeline.txt
	@$(call check,aarch64)

# Compiles the library as the NDK would, with clang and libc++, and with the Android branch of
# src/platform/. It only compiles: Debian's jsoncpp and tinyxml2 are built for libstdc++.
build-libcxx:
	@$(INSTALL_PACKAGES) build libcxx
	@$(call compile,libcxx,,agent_objects)

fuzz:
	@$(INSTALL_PACKAGES) build fuzz
	@$(call compile,fuzz,,fuzzers)
	@fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

bench:
	@$(INSTALL_PACKAGES) build bench
	@$(call compile,release,-DTAMB_BENCHMARKS=ON,run_benchmarks)

clean:
	rm -rf build
