// SPDX-License-Identifier: MIT
// Built as a libtinfo.so.6 without a single function: found first on LD_LIBRARY_PATH, it makes
// the program run as where libtinfo cannot be loaded.
