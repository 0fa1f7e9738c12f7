/*
 * Keeps the GL objects that draws share in one `Device`, which stands for one GL context and is
 * replaced when `GlContext::Id` changes. Building it binds a vertex array and two buffers, and
 * `DrawTriangles` fills and draws whatever is bound, so these bindings have to hold from then on.
 * Programs and scratch pictures are made on first request and kept.
 */
#include "engine/gfx/device.h"

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>

#include "engine/base/log.h"
#include "engine/gfx/gl_context.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"

namespace quillmere::engine {
namespace {

void DescribeAttribute(GLuint index, GLint size, GLenum type, bool normalized, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, sizeof(DeviceVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

Device& Device::Current() {
    // Belongs to the context and, like it, is left to the end of the process: by the time statics
    // are destroyed, the GL library may be gone.
    static auto& sDevice = *new std::unique_ptr<Device>();
    GlContext::Require();
    // GL names mean nothing in another context, so a changed id discards the whole device with its
    // caches. `Require` comes first because it may itself create the context and so change the id.
    if (!sDevice || sDevice->mContextId != GlContext::Id()) sDevice.reset(new Device());
    return *sDevice;
}

Device::Device()
    : mContextId(GlContext::Id()),
      mWhite(Texture::FromBitmap(Bitmap(1, 1, {255, 255, 255, 255}), "white")),
      mTransparent(Texture::Create(1, 1, "transparent")) {
    GLuint vertexArray = 0;
    std::array<GLuint, 2> buffers{};
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(buffers.size(), buffers.data());
    // The vertex array records the index buffer and the attribute layout, so it is bound before
    // either is set.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    DescribeAttribute(0, 2, GL_FLOAT, false, offsetof(DeviceVertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, false, offsetof(DeviceVertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(DeviceVertex, color));
    DescribeAttribute(3, 1, GL_UNSIGNED_BYTE, true, offsetof(DeviceVertex, covering));
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

const Program* Device::ProgramFor(const Shader& shader, ProgramFeatures features) {
    auto& programs = mPrograms[features];
    const std::string_view key = shader.IsPlain() ? std::string_view() : shader.Source();
    auto found = programs.find(key);
    if (found == programs.end()) {
        // The entry goes in without a program before the compile, so a shader that throws leaves
        // it behind and later calls return null without trying again.
        found = programs.emplace(key, std::nullopt).first;
        try {
            found->second = Program::Compile(shader, features);
        } catch (const GlError& error) {
            LogError(error.what());
        }
    }
    return found->second ? &*found->second : nullptr;
}

RenderTarget& Device::ScratchTarget(Scratch which, int width, int height) {
    auto& target = mScratch[which];
    // One target is kept per `which`: asking for another size replaces it, so a reference from an
    // earlier call must not be used after that.
    if (!target || target->Width() != width || target->Height() != height) {
        target = RenderTarget::Create(width, height, "scratch");
    }
    return *target;
}

void Device::DrawTriangles(const std::vector<DeviceVertex>& vertices,
                           const std::vector<std::uint32_t>& indices) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DeviceVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace quillmere::engine
