/*
 * Turns a polyline into a band of triangles with soft edges, optionally shaded as a tube with a
 * shadow and round caps. Build drops near-duplicate points, chooses samples across the width, and
 * walks the points into stations with a parallel list of texture u values. A Mesher then joins
 * neighbouring stations with quads in the draw list's current command, so one must have been
 * begun. Replay keeps a copy of such a command's triangles and adds them again while points, style
 * and screen height stay the same.
 */
#include "engine/render/LineMesher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// One key across the width: t runs from -1 on the lit side to 1, shade multiplies the colour, and
// white then mixes it towards white. Keys must rise in t, because TubeColor divides by the gap
// between neighbours.
struct ProfileKey {
    float t, shade, white;
};

// Rim, body, highlight, body, shaded body, rim.
constexpr ProfileKey TUBE[] = {{-1.0f, 0.66f, 0.0f}, {-0.62f, 1.0f, 0.0f}, {-0.3f, 1.0f, 0.42f},
                               {0.05f, 1.0f, 0.0f},  {0.68f, 0.88f, 0.0f}, {1.0f, 0.66f, 0.0f}};
constexpr float LIGHT_X = -0.6f, LIGHT_Y = 0.8f;  // light from the upper left of the screen
constexpr float SHADOW_ALPHA = 0.22f;

struct Station {
    Vec2 p;
    Vec2 n;             // unit cross direction, light side already applied
    float miter = 1.f;  // cross-section stretch at mitred joins
    float along = 0.f;  // distance from the start, pixels
};

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}

struct Mesher {
    const LineMesher::Style& style;
    DrawList& dl;
    std::vector<float> samples;  // t values across the width
    float totalLength = 1.f;
    float alphaScale = 1.f;
    // Thinner lines are drawn at this half width and faded instead: a width of 0.5 has half width
    // 0.25, so it is drawn at 0.5 with half the alpha.
    float minHalfWidth = 0.5f;
    std::vector<SDL_Color> colors{};  // CrossColors of colorsBase
    Color colorsBase{};
    bool colorsShadow = false;
    bool hasColors = false;

    float HalfWidth(float along) const {
        float k = totalLength > 0.f ? along / totalLength : 0.f;
        float w = style.startWidth + (style.endWidth - style.startWidth) * k;
        return std::max(w * 0.5f, minHalfWidth);
    }
    Color BaseColor(float along) const {
        float k = totalLength > 0.f ? along / totalLength : 0.f;
        Color c = Color::Lerp(style.startColor, style.endColor, k);
        c.a *= alphaScale;
        float w = style.startWidth + (style.endWidth - style.startWidth) * k;
        if (w * 0.5f < minHalfWidth) c.a *= std::max(0.f, w * 0.5f / minHalfWidth);
        return c;
    }
    Color Shade(Color base, float t) const { return style.tube ? LineMesher::TubeColor(base, t) : base; }

    // Vertex colours across the width for one base colour: the outer edge, each sample, the
    // other edge. Neighbouring stations nearly always share their base colour.
    const std::vector<SDL_Color>& CrossColors(Color base, bool shadow) {
        // The result refers to the one cached vector, so it holds only until a call with another
        // colour or shadow flag.
        if (hasColors && base == colorsBase && shadow == colorsShadow) return colors;
        colors.clear();
        Color edgeLo = shadow ? base : Shade(base, -1.f);
        // The outer edges keep the neighbouring colour and lose only alpha, so the fringe fades
        // out without a tint.
        edgeLo.a = 0.f;
        colors.push_back(DrawList::VertexColor(edgeLo));
        for (float t : samples) colors.push_back(DrawList::VertexColor(shadow ? base : Shade(base, t)));
        Color edgeHi = shadow ? base : Shade(base, 1.f);
        edgeHi.a = 0.f;
        colors.push_back(DrawList::VertexColor(edgeHi));
        hasColors = true;
        colorsBase = base;
        colorsShadow = shadow;
        return colors;
    }

    // Emits the strip between two stations; u runs from ua to ub.
    void Strip(const Station& a, const Station& b, float ua, float ub, Vec2 offset, bool shadow) {
        const Station* st[2] = {&a, &b};
        float us[2] = {ua, ub};
        std::uint32_t first[2] = {0, 0};
        size_t n = samples.size();
        for (int s = 0; s < 2; ++s) {
            const Station& x = *st[s];
            float hw = HalfWidth(x.along) * x.miter;
            const std::vector<SDL_Color>& cross = CrossColors(BaseColor(x.along), shadow);
            float f = style.fringe * x.miter;
            Vec2 p = x.p + offset;
            first[s] = dl.AddVertex(p - x.n * (hw + f), cross[0], {us[s], 0.f});
            for (size_t k = 0; k < n; ++k) {
                float t = samples[k];
                dl.AddVertex(p + x.n * (t * hw), cross[k + 1], {us[s], (t + 1.f) * 0.5f});
            }
            dl.AddVertex(p + x.n * (hw + f), cross[n + 1], {us[s], 1.f});
        }
        // Each station added n + 2 consecutive vertices, the samples and two edges, so n + 1 quads
        // join a pair. Six samples give 8 vertices and 7 quads.
        for (std::uint32_t k = 0; k + 1 < n + 2; ++k)
            dl.AddQuad(first[0] + k, first[0] + k + 1, first[1] + k + 1, first[1] + k);
    }

    // Half-disc cap at station x pointing along `out`.
    void Cap(const Station& x, Vec2 out, float u, Vec2 offset, bool shadow) {
        float hw = HalfWidth(x.along);
        const std::vector<SDL_Color>& cross = CrossColors(BaseColor(x.along), shadow);
        float f = style.fringe;
        Vec2 p = x.p + offset;
        std::uint32_t prevBase = 0, prevArc = 0, prevRim = 0;
        for (size_t k = 0; k < samples.size(); ++k) {
            float t = samples[k];
            // Height of the unit half circle at t, so radial has length 1: t = 0.6 gives 0.8. The
            // max keeps rounding from putting a negative number under the root.
            float depth = std::sqrt(std::max(0.f, 1.f - t * t));
            Vec2 radial = x.n * t + out * depth;
            SDL_Color c = cross[k + 1];
            SDL_Color rim = c;
            rim.a = 0;
            Vec2 uv{u, (t + 1.f) * 0.5f};
            // Each sample adds a point on the line's end, one on the arc and one on the faded rim.
            // Using the strip's samples and colours makes the cap's shading continue the strip's.
            auto vb = dl.AddVertex(p + x.n * (t * hw), c, uv);
            auto va = dl.AddVertex(p + radial * hw, c, uv);
            auto vr = dl.AddVertex(p + radial * (hw + f), rim, uv);
            if (k > 0) {
                dl.AddQuad(prevBase, vb, va, prevArc);
                dl.AddQuad(prevArc, va, vr, prevRim);
            }
            prevBase = vb;
            prevArc = va;
            prevRim = vr;
        }
    }
};

}  // namespace

Color LineMesher::TubeColor(Color base, float t) {
    t = std::clamp(t, -1.f, 1.f);
    // The search stops at the last pair of keys, so t = 1 still has a key on each side.
    size_t i = 0;
    while (i + 2 < std::size(TUBE) && t > TUBE[i + 1].t) ++i;
    const ProfileKey& a = TUBE[i];
    const ProfileKey& b = TUBE[i + 1];
    // For t = -0.46, halfway between -0.62 and -0.3, shade is 1 and white 0.21, so a channel of
    // 0.5 becomes 0.605.
    float k = (t - a.t) / (b.t - a.t);
    float shade = a.shade + (b.shade - a.shade) * k;
    float white = a.white + (b.white - a.white) * k;
    Color c{base.r * shade, base.g * shade, base.b * shade, base.a};
    c.r += (1.f - c.r) * white;
    c.g += (1.f - c.g) * white;
    c.b += (1.f - c.b) * white;
    return c;
}

void LineMesher::Build(const std::vector<Vec2>& input, const Style& style, DrawList& dl) {
    std::vector<Vec2> pts;
    pts.reserve(input.size());
    // Points within 0.01 pixel of the last kept one are dropped, because the directions below are
    // normalised from the segments between neighbours.
    for (Vec2 p : input)
        if (pts.empty() || (p - pts.back()).SqrMagnitude() > 1e-4f) pts.push_back(p);
    if (pts.size() < 2) return;

    // The length starts at 0 here, not at the member's default of 1, because the loop below sums
    // into it.
    Mesher m{style, dl, {}, 0.f, 1.f, 0.5f};
    for (size_t i = 1; i < pts.size(); ++i) m.totalLength += Vec2::Distance(pts[i - 1], pts[i]);

    // Cross-section samples: the shading keys, plus angle-even samples for smooth round caps.
    if (style.tube) {
        for (auto& k : TUBE) m.samples.push_back(k.t);
    } else {
        m.samples = {-1.f, 1.f};
    }
    if (style.roundCaps) {
        float hw = std::max(style.startWidth, style.endWidth) * 0.5f;
        // A half width of 10 gives 8 steps, hence 7 inner samples. Even angles crowd them towards
        // the edges, where the arc turns fastest against t.
        int steps = std::clamp(int(hw * 0.8f), 6, 20);
        for (int k = 1; k < steps; ++k)
            m.samples.push_back(-std::cos(float(k) * std::numbers::pi_v<float> / float(steps)));
    }
    // Sorting comes first because unique compares only neighbours, and the strip needs its samples
    // in order across the width.
    std::sort(m.samples.begin(), m.samples.end());
    m.samples.erase(std::unique(m.samples.begin(), m.samples.end(),
                                [](float a, float b) { return std::fabs(a - b) < 0.02f; }),
                    m.samples.end());

    // Which side faces the light is decided once per line, so a curve never flips its highlight.
    Vec2 chord = pts.back() - pts.front();
    // A closed line has no usable chord, so its first segment decides.
    if (chord.SqrMagnitude() < 1e-6f) chord = pts[1] - pts[0];
    // For a line running right, the perpendicular points up towards the light, so side is -1 and
    // the normals point down. The highlight at negative t then lies on the upper half.
    float side = Vec2::Dot(Perp(chord.Normalized()), {LIGHT_X, LIGHT_Y}) > 0.f ? -1.f : 1.f;

    std::vector<Station> stations;
    std::vector<float> us;
    float along = 0.f;
    // Stations and u values are pushed together so their indices match. The distance is read from
    // the captured variable, which must be set before the call.
    auto push = [&](Vec2 p, Vec2 n, float miter) {
        stations.push_back({p, n, miter, along});
        us.push_back(style.tileLength > 0.f ? along / style.tileLength : 0.5f);
    };
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i > 0) {
            float seg = Vec2::Distance(pts[i - 1], pts[i]);
            if (style.tileLength > 0.f) {
                // Cut the strip where the texture wraps: SDL has no repeat addressing.
                float u0 = along / style.tileLength, u1 = (along + seg) / style.tileLength;
                Vec2 n = Perp((pts[i] - pts[i - 1]).Normalized()) * side;
                // With a tile of 32, a segment from distance 20 to 80 spans u 0.625 to 2.5 and is
                // cut at 1 and 2. The small margin avoids a cut on top of the segment's end.
                for (float cut = std::floor(u0) + 1.f; cut < u1 - 1e-4f; cut += 1.f) {
                    float k = (cut - u0) / (u1 - u0);
                    float save = along;
                    // Moved to the cut only for the push, then restored, since each k is measured
                    // from the segment's start.
                    along = save + seg * k;
                    push(pts[i - 1] + (pts[i] - pts[i - 1]) * k, n, 1.f);
                    along = save;
                }
            }
            along += seg;
        }
        Vec2 nIn = i > 0 ? Perp((pts[i] - pts[i - 1]).Normalized()) * side : Vec2{};
        Vec2 nOut = i + 1 < pts.size() ? Perp((pts[i + 1] - pts[i]).Normalized()) * side : Vec2{};
        if (i == 0) {
            push(pts[i], nOut, 1.f);
        } else if (i + 1 == pts.size()) {
            push(pts[i], nIn, 1.f);
        } else if (style.cornerVertices > 0 && Vec2::Dot(nIn, nOut) < 0.996f) {
            // A round corner is a fan of stations at one point whose normals turn from the
            // incoming to the outgoing direction. Bends under about 5 degrees take the mitre
            // branch instead.
            float a0 = std::atan2(nIn.y, nIn.x);
            float a1 = std::atan2(nOut.y, nOut.x);
            // Wraps the turn to the short way round: from 170 to -170 degrees it is 20, not -340.
            float d = std::remainder(a1 - a0, 2.f * std::numbers::pi_v<float>);
            for (int k = 0; k <= style.cornerVertices; ++k) {
                float a = a0 + d * float(k) / float(style.cornerVertices);
                push(pts[i], {std::cos(a), std::sin(a)}, 1.f);
            }
        } else {
            Vec2 mid = nIn + nOut;
            // A line that doubles straight back has opposite normals, whose sum has no direction
            // to normalise.
            if (mid.SqrMagnitude() < 1e-6f) {
                push(pts[i], nIn, 1.f);
            } else {
                mid = mid.Normalized();
                // The stretch keeps the band's width through the bend: a right angle gives 1 /
                // 0.707, about 1.41. The floor of 0.5 limits sharp spikes to twice the width.
                push(pts[i], mid, 1.f / std::max(Vec2::Dot(mid, nIn), 0.5f));
            }
        }
    }

    auto emit = [&](Mesher& mesher, Vec2 offset, bool shadow) {
        for (size_t i = 0; i + 1 < stations.size(); ++i) {
            float ua = us[i], ub = us[i + 1];
            if (style.tileLength > 0.f) {
                // Shifts u into the texture's 0 to 1 range. The midpoint names the tile reliably
                // even when an end sits on a boundary: 1 to 2 has midpoint 1.5 and becomes 0 to 1.
                float tile = std::floor((ua + ub) * 0.5f);
                ua -= tile;
                ub -= tile;
            }
            mesher.Strip(stations[i], stations[i + 1], ua, ub, offset, shadow);
        }
        if (style.roundCaps) {
            Vec2 dirStart = (pts[0] - pts[1]).Normalized();
            Vec2 dirEnd = (pts.back() - pts[pts.size() - 2]).Normalized();
            // The small step back makes a line ending exactly on a tile boundary finish at u = 1
            // rather than jump to 0.
            float uEnd = us.back() - (style.tileLength > 0.f ? std::floor(us.back() - 1e-4f) : 0.f);
            mesher.Cap(stations.front(), dirStart, 0.f, offset, shadow);
            mesher.Cap(stations.back(), dirEnd, uEnd, offset, shadow);
        }
    };

    if (style.tube) {
        // A soft shadow below and to the right of the rope, drawn first.
        float hw = std::max(style.startWidth, style.endWidth) * 0.5f;
        // A Mesher holds its style by reference, so this copy has to outlive the shadow's mesher.
        LineMesher::Style shadowStyle = style;
        shadowStyle.startColor = {0.2f, 0.13f, 0.06f, style.startColor.a * SHADOW_ALPHA};
        shadowStyle.endColor = {0.2f, 0.13f, 0.06f, style.endColor.a * SHADOW_ALPHA};
        // The wide fringe is what makes the shadow soft.
        shadowStyle.fringe = std::max(style.fringe, hw * 0.45f);
        Mesher shadow{shadowStyle, dl, m.samples, m.totalLength, 1.f, 0.5f};
        // With y up, a half width of 10 moves the shadow 1.2 right and 2.8 down.
        emit(shadow, {hw * 0.12f, -hw * 0.28f}, true);
    }
    emit(m, {0.f, 0.f}, false);
}

bool LineMesher::Replay::TryAdd(const std::vector<Vec2>& points, const Style& style, DrawList& drawList) const {
    // The stored vertices are already flipped for one screen height, so another height rules them
    // out. On false nothing has been added, and the caller still has to build the line.
    if (_height != drawList.screenHeight() || !(style == _style) || points != _points) return false;
    drawList.AddShared(_geometry);
    return true;
}

void LineMesher::Replay::Keep(const std::vector<Vec2>& points, const Style& style, const DrawList& drawList) {
    // This takes all the triangles of the current command, so the command should hold just the
    // line built from these points and this style.
    drawList.CopyCurrent(_geometry);
    _points = points;
    _style = style;
    _height = drawList.screenHeight();
}

}  // namespace engine
