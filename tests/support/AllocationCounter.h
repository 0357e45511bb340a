// Counts every operator new of a test binary, so a test can tell that a stretch of
// frames allocated nothing. The replacement operators live in AllocationCounter.cpp, apart from
// any code that allocates, so the compiler never sees them paired with a new-expression.
#pragma once

namespace testsupport {

long AllocationCount();

}  // namespace testsupport
