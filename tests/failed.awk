# Reads the log of a ctest run with --output-on-failure and prints what a
# reader of a failed run needs: each failed test's status line and output,
# then the summary from the count of tests passed on. Of a GoogleTest
# program that is one entry (the Windows unit tests under Wine), the tests
# that passed are left out: only its failures, their messages and its
# totals show, with no two blank lines in a row.
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { shown = $0 ~ /\*\*\*/; blank = 0 }
/^ +Start +[0-9]+: / { shown = 0 }
/^[0-9]+% tests passed/ { summary = 1 }
shown && /^\[ +(RUN|OK) +\] |^\[----------\] / { next }
shown && /^$/ { if (blank) next; blank = 1; print; next }
shown || summary { blank = 0; print }
