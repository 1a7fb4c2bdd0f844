/*
 * Turns elapsed clock time into a frame index and puts that frame's sprite on the targets. Update
 * first checks for a changed sheetPath, then lets Step move the index and ShowFrame display it
 * through the sprite cache. Play, Stop and a path reset share the index and _lastFrameTime, where
 * -1 means that no frame has been timed yet.
 */
#include "game/ui/ImageMovieClip.h"

#include <cmath>

#include "game/config/GameLoader.h"
#include "game/framework/TimeUtil.h"

namespace {

std::string FramePath(const std::string& format, int number) {
    std::string out = format;
    const std::string key = "{0}", value = std::to_string(number);
    // The search resumes behind the inserted number until no placeholder is left: "a{0}/{0}" with
    // 3 gives "a3/3".
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
        out.replace(at, key.size(), value);
    return out;
}

}  // namespace

void ImageMovieClip::Start() {
    _currentFrame = -1;
    if (autoPlay) Play();
}

void ImageMovieClip::Play() {
    if (!CheckCanPlay()) return;
    _isPlaying = true;
    _currentFrame = 0;
    _lastFrameTime = TimeUtil::shareRealTimeSincePlay;
    ShowFrame();
}

void ImageMovieClip::Stop() {
    _isPlaying = false;
    _lastFrameTime = -1.0f;
    _currentFrame = 0;
    ShowFrame();
}

void ImageMovieClip::Pause() {
    _isPlaying = false;
}

void ImageMovieClip::Resume() {
    if (_isPlaying) return;
    _isPlaying = true;
    if (!CheckPathChange()) return;
    // The time spent paused does not count towards the current frame.
    if (_lastFrameTime != -1.0f) _lastFrameTime = TimeUtil::shareRealTimeSincePlay;
}

// The buffered name starts empty, so the first check of a clip with a path also counts as a
// change. Cached sprites are keyed by frame index alone and must go with the old path.
bool ImageMovieClip::CheckPathChange() {
    if (_currentBufferName == sheetPath) return true;
    _spriteBuffers.clear();
    _currentBufferName = sheetPath;
    if (!resetWhenPathChange) return true;
    _isPlaying = false;
    _lastFrameTime = -1.0f;
    _currentFrame = 0;
    ShowFrame();
    Play();
    return _isPlaying;
}

void ImageMovieClip::Update() {
    if (!_isPlaying || !CheckPathChange()) return;
    float now = TimeUtil::shareRealTimeSincePlay;
    if (now == 0.0f) return;
    Step(now);
    ShowFrame();
    int last = totalFrame - 1;
    if (_currentFrame == last && _currentFrame != _lastFrame && OnLastFrame) OnLastFrame();
    // Remembering the frame makes OnLastFrame fire once per arrival, however many updates the last
    // frame stays up.
    _lastFrame = _currentFrame;
}

void ImageMovieClip::Step(float now) {
    if (_lastFrameTime == -1.0f) {
        _lastFrameTime = now;
        _currentFrame = (_currentFrame + 1) % totalFrame;
        return;
    }
    float passed = now - _lastFrameTime;
    float stepLength = playInterval > 0.0f ? playInterval : passed;
    // No time passed (or the clock went back): no step, where 0 / 0 would give nonsense.
    int steps = passed > 0.0f ? int(std::floor(passed / stepLength)) : 0;
    if (steps == 0) return;
    // With 5 frames, frame 3 showing and 3 steps due, next is 6: a loop stops at 4 first and the
    // following step goes to 0, unless both skip flags are set, which gives 6 % 5 = 1 directly.
    int next = _currentFrame + steps, last = totalFrame - 1;
    if (next < last) {
        _currentFrame = next;
    } else if (!isLoop) {
        _currentFrame = last;
        _isPlaying = false;
    } else if (!canSkipLastFrame && _currentFrame != last) {
        _currentFrame = last;
    } else if (canSkipFirstFrame) {
        _currentFrame = next % totalFrame;
    } else if (next > last && _currentFrame != 0) {
        _currentFrame = 0;
    } else {
        _currentFrame = next % totalFrame;
    }
    // The unused remainder carries over: an interval of 0.1 with 0.25 passed gives 2 steps and a
    // frame time 0.05 before now.
    _lastFrameTime = playInterval > 0.0f ? now - (passed - playInterval * float(steps)) : now;
}

void ImageMovieClip::ShowFrame() {
    if (_currentFrame < 0 || _currentFrame >= totalFrame) return;
    std::shared_ptr<engine::Sprite> sprite = FrameSprite(_currentFrame);
    if (engine::Image* target = image.get()) target->sprite = sprite;
    if (engine::SpriteRenderer* target = spriteRenderer.get()) target->sprite = sprite;
}

std::shared_ptr<engine::Sprite> ImageMovieClip::FrameSprite(int frame) {
    auto it = _spriteBuffers.find(frame);
    if (it != _spriteBuffers.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite =
        GameLoader::Instance()->LoadSpriteSync(FramePath(sheetPath, frame + startNumber));
    _spriteBuffers[frame] = sprite;
    return sprite;
}
