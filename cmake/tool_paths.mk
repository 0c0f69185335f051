# Where Debian keeps what the page's build, tests and figures run with, the
# one place that says it: read by the Makefile (include) and by CMake
# (cmake/tool_paths.cmake). A line: NAME ?= value.
#
# emscripten's tools are scripts for Debian's Node.js, whose modules they
# find here where the node on the PATH is another one.
NODE_PATH ?= /usr/share/nodejs
# The Python that has Selenium (Debian's python3-selenium), which may not be
# the first python3 on the PATH.
POSTFIX_PYTHON ?= /usr/bin/python3
