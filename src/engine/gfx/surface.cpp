/*
 * Copies pixels between surfaces with framebuffer blits, and makes small blurred copies of
 * pictures. `Copy` blits a whole surface, and `CopyScaled` uses it to fill one of the device's
 * scratch targets, which `Snapshot` and `Blurred` hand out and a later call overwrites. `Blurred`
 * shrinks a picture in two steps and then runs the shader to and fro between two small targets.
 * `BlurReach` bounds how far that reads, so the two must work out their rounds alike.
 */
#include "engine/gfx/surface.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/device.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"

namespace quillmere::engine {
namespace {

/// Nine taps of a Gaussian, folded into five by sampling between pixels.
constexpr std::string_view kBlurPass = R"(//! name Hidden/BlurPass
uniform vec4 _Step;
vec4 Shade() {
    vec2 near = _Step.xy * 1.3846;
    vec2 far = _Step.xy * 3.2308;
    return Main(vUv) * 0.227 + (Main(vUv + near) + Main(vUv - near)) * 0.3162 +
           (Main(vUv + far) + Main(vUv - far)) * 0.0703;
}
)";
constexpr float kBlurPassDeviation = 1.7f;
constexpr float kWidestPass = 7.5f;
constexpr float kMostRounds = 4;

void Copy(const Surface& from, const Surface& to, glm::ivec2 corner, glm::ivec2 size) {
    // Both names are fetched before either is bound, because making a framebuffer binds it and
    // would undo the first binding.
    const GLuint source = from.Framebuffer(false);
    const GLuint destination = to.Framebuffer(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // The scissor clips blits too, so one left on would cut the copy. It stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    const bool isScaled = size != glm::ivec2(from.width, from.height);
    glBlitFramebuffer(0, 0, from.width, from.height, corner.x, corner.y, corner.x + size.x,
                      corner.y + size.y, GL_COLOR_BUFFER_BIT, isScaled ? GL_LINEAR : GL_NEAREST);
}

RenderTarget& CopyScaled(const Surface& from, Device::Scratch to, int divisor) {
    RenderTarget& copy = Device::Current().ScratchTarget(to, std::max(1, from.width / divisor),
                                                         std::max(1, from.height / divisor));
    Copy(from, Surface::Of(copy), {0, 0}, {copy.Width(), copy.Height()});
    return copy;
}

}  // namespace

Surface Surface::Of(RenderTarget& target) {
    return {&target, target.Width(), target.Height()};
}

unsigned Surface::Framebuffer(bool withStencil) const {
    return target ? target->Framebuffer(withStencil) : 0;
}

RenderTarget& Surface::Snapshot() const {
    return CopyScaled(*this, Device::Scratch::Behind, 1);
}

void Surface::CopyTo(const Surface& other, glm::ivec2 corner) const {
    Copy(*this, other, corner, {width, height});
}

void Surface::CopyArea(const Surface& other, Rect area, glm::ivec2 offset) const {
    if (area.IsEmpty()) return;
    // Asked for first: making a framebuffer binds it.
    const GLuint source = Framebuffer(false);
    const GLuint destination = other.Framebuffer(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glDisable(GL_SCISSOR_TEST);
    const glm::ivec2 min(area.Min());
    const glm::ivec2 max(area.Max());
    glBlitFramebuffer(min.x, min.y, max.x, max.y, min.x + offset.x, min.y + offset.y,
                      max.x + offset.x, max.y + offset.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

float BlurReach(float deviation) {
    // Written this way round so that NaN gives 0 as well.
    if (!(deviation > 0)) return 0;
    const float widths = deviation / kWidestPass;
    const float rounds = std::clamp(std::ceil(widths * widths), 1.f, kMostRounds);
    // Each round's outermost taps, each a quarter-size pixel wide; the two halvings; and the
    // final sampling of the quarter-size picture between its pixels. A quarter more to spare.
    constexpr float kFarTap = 3.2308f / kBlurPassDeviation;
    constexpr float kQuarterPixel = 4;
    // Each round has a deviation of `deviation / sqrt(rounds)`, so the far taps of all rounds add
    // up to `sqrt(rounds)` times the whole. For 7.5 there is one round: 14.25 + 4 + 12 = 30.25,
    // and the result is 38 + 8 = 46.
    const float reach =
        kFarTap * deviation * std::sqrt(rounds) + kQuarterPixel * rounds + 3 * kQuarterPixel;
    return std::ceil(reach * 1.25f) + 8;
}

RenderTarget& Blurred(RenderTarget& picture, float deviation) {
    RenderTarget& half = CopyScaled(Surface::Of(picture), Device::Scratch::Half, 2);
    // Halving twice lets the linear filter average 2 x 2 pixels each time; one blit to a quarter
    // would skip pixels.
    RenderTarget& quarter = CopyScaled(Surface::Of(half), Device::Scratch::Quarter, 2);
    RenderTarget& spare = Device::Current().ScratchTarget(Device::Scratch::QuarterSpare,
                                                          quarter.Width(), quarter.Height());

    // Taps too far apart would show as stripes, so a wide blur is made of several narrow ones.
    const float widths = deviation / kWidestPass;
    // Deviations add as squares: 10 gives ceil(1.78) = 2 rounds of 7.07 each. From 15 up the count
    // stays at 4 and the taps move apart instead.
    const float rounds = std::clamp(std::ceil(widths * widths), 1.f, kMostRounds);
    // Dividing by the full picture's size turns pixels into texture coordinates, which hold for
    // the quarter-size targets too.
    const Vec2 step = deviation / std::sqrt(rounds) / kBlurPassDeviation / picture.Size();
    Material pass(Shader::Parse(std::string(kBlurPass)));
    for (int round = 0; round < static_cast<int>(rounds); ++round) {
        pass.SetVector("_Step", {step.x, 0, 0, 0});
        spare.Blit(&quarter, &pass);
        pass.SetVector("_Step", {0, step.y, 0, 0});
        // The second pass writes back, so the result is in `quarter` after any number of rounds.
        quarter.Blit(&spare, &pass);
    }
    return quarter;
}

}  // namespace quillmere::engine
