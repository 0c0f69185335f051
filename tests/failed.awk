# Reads the log of a ctest run with --output-on-failure and prints what a
# reader of a failed run needs: each failed test's status line and output,
# then the summary from the count of tests passed on.
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { shown = $0 ~ /\*\*\*|Failed|Timeout|Exception/ }
/^ +Start +[0-9]+: / { shown = 0 }
/^[0-9]+% tests passed/ { summary = 1 }
shown || summary { print }
