#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/DebugConsole.h"
#include "engine/render/DebugConsoleOverlay.h"

using namespace engine;

TEST(DebugConsoleOverlay, DrawsThePanelAndTheNewestLines) {
    HeadlessEngine engine;
    DebugConsoleOverlay overlay;
    DrawList list;
    overlay.Build(list, 540, 960);
    EXPECT_EQ(list.triangleCount(), 2u);  // the panel only

    Log::Write("receive MEvent_SaveInit");
    Log::Write("Language : 中文");
    overlay.Build(list, 540, 960);
    // Two triangles per visible glyph on top of the panel.
    EXPECT_GE(list.triangleCount(), 2u + 2u * 20u);
}
