# Every target installs the Debian packages that it needs (packages.txt) and then calls CMake.

INSTALL_PACKAGES ?= scripts/install_packages.sh
WARNINGS_AS_ERRORS ?= OFF
JOBS ?= $(shell nproc)

configure = cmake --preset $(1) --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WARNINGS_AS_ERRORS)
compile = cmake --build build/$(1) --parallel $(JOBS)

.PHONY: build test lint clean

build:
	@$(INSTALL_PACKAGES) build
	$(call configure,release)
	$(call compile,release) --target orko_tamb_agent

test:
	@$(INSTALL_PACKAGES) build test
	$(call configure,release) -DTAMB_TESTS=ON
	$(call compile,release)
	ctest --test-dir build/release --parallel $(JOBS) --output-on-failure --no-tests=error

lint:
	@$(INSTALL_PACKAGES) build lint
	$(call configure,release)
	scripts/lint.sh

clean:
	rm -rf build
