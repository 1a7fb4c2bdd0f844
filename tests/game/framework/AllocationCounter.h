#pragma once

// Every allocation made through operator new in this test binary so far.
long AllocationCount();
