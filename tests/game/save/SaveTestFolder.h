#pragma once

#include "game/config/FileManager.h"
#include "tests/support/engine/TempFolder.h"

// A fresh storage folder for one test, removed afterwards; FileManager is rooted in it.
class SaveTestFolder : public TempFolder {
public:
    SaveTestFolder() : TempFolder("save") { FileManager::Instance().SetFilePath(path().string()); }
};
