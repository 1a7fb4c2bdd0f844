#pragma once

// How a shown reward video ended.
enum class ShowResult { Finished = 0, Skipped = 1, Failed = 2 };
