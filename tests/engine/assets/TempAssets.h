#pragma once

#include "engine/assets/Resources.h"
#include "tests/support/engine/TempFolder.h"

// A scratch asset root for one test: files written into it (paths relative to the root, with
// their extension) are what Resources finds. The store's root goes back to the default when it
// ends.
class TempAssets : public TempFolder {
public:
    TempAssets() : TempFolder("assets") { engine::Resources::SetRoot(path().string()); }
    ~TempAssets() { engine::Resources::SetRoot(""); }
};
