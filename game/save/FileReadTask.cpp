/*
 * Hands the finished task to its listener, if one is set.
 */
#include "game/save/FileReadTask.h"

void FileReadTask::Finish() {
    if (onCompleted) onCompleted(*this);
}
