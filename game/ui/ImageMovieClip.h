#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

// A frame-by-frame animation of sprites loaded by path ("{0}" in sheetPath is the frame number
// plus startNumber), shown on a UI image and/or a sprite renderer. Frames advance on the shared
// real-time clock, playInterval seconds each (non-positive: one per update); a slow frame skips
// ahead, but a looping clip always shows its last frame before wrapping (unless
// canSkipLastFrame) and its first frame after (unless canSkipFirstFrame).
class ImageMovieClip : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::string sheetPath;
    int startNumber = 0;
    int totalFrame = 0;
    float playInterval = -1.0f;
    bool isLoop = false;
    bool autoPlay = true;
    bool resetWhenPathChange = true;
    bool canSkipLastFrame = false;
    bool canSkipFirstFrame = false;

    // Called when the last frame comes up.
    std::function<void()> OnLastFrame;

    void Play();
    void Stop();
    void Pause();
    void Resume();
    bool CheckCanPlay() const { return totalFrame > 0 && !sheetPath.empty(); }

    bool isPlaying() const { return _isPlaying; }
    int currentFrame() const { return _currentFrame; }

    void Start() override;
    void Update() override;

private:
    void ShowFrame();
    std::shared_ptr<engine::Sprite> FrameSprite(int frame);
    // False when a reset on the new path stopped playback.
    bool CheckPathChange();
    void Step(float now);

    int _currentFrame = -1;
    bool _isPlaying = false;
    float _lastFrameTime = -1.0f;
    std::string _currentBufferName;
    // Missing frames are kept too (as nullptr), so a gap is looked up once, not every frame.
    std::map<int, std::shared_ptr<engine::Sprite>> _spriteBuffers;
    int _lastFrame = -1;
};
