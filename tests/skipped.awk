# Reads ctest's Testing/Temporary/LastTest.log and says, for each test that
# GoogleTest skipped, its name and the reason the test gave.
/^[0-9]+\/[0-9]+ Test: / { test = $3 }
/: Skipped$/ { getline reason; print "skipped: " test ": " reason }
# And for each test of Python's unittest that skipped, the reason it gave.
/ \.\.\. skipped ["']/ { reason = $0; sub(/.* \.\.\. skipped ["']/, "", reason); sub(/["']$/, "", reason); print "skipped: " test ": " reason }
