/*
 * Builds the GL program for one shader under one set of features. `Program::Compile` turns the
 * features into `#define` lines, puts them ahead of the shared vertex and fragment text, and sets
 * the shader's own source between the prelude, whose helpers it may call, and the closing `main`,
 * which calls its `Shade()`. `Link` then compiles and links both stages or throws, after which the
 * uniform locations are looked up. It needs a current GL context and leaves the new program in
 * use.
 */
#include "engine/gfx/program.h"

#include <GLES3/gl3.h>

#include <array>

#include <fmt/format.h>

#include "engine/gfx/gl_context.h"
#include "engine/gfx/shader.h"

namespace quillmere::engine {
namespace {

// Positions arrive in surface pixels: on a surface 200 wide, x = 50 becomes 50 / 200 * 2 - 1 =
// -0.5. The colour leaves multiplied by its alpha, and `aCovering` scales only the alpha, so 0
// there keeps the colour but gives an alpha of 0.
constexpr std::string_view kVertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCovering;
uniform vec2 uSurfaceSize;
out vec2 vUv;
out vec4 vColor;
#if SOFT_MASK
uniform vec3 uMaskRowX;
uniform vec3 uMaskRowY;
out vec2 vMaskPoint;
#endif

void main() {
    gl_Position = vec4(aPosition / uSurfaceSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = vec4(aColor.rgb, aCovering) * aColor.a;
#if SOFT_MASK
    vMaskPoint = vec2(dot(uMaskRowX, vec3(aPosition, 1.0)), dot(uMaskRowY, vec3(aPosition, 1.0)));
#endif
}
)";

// `Inside` is 1 up to and including the edges of the unit square and 0 beyond: for (1.2, 0.5) the
// larger distance from the middle is 0.7, over 0.5, hence 0. `Behind` fetches by pixel position
// without filtering, so `uBehind` has to match the surface pixel for pixel.
constexpr std::string_view kFragmentPrelude = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec2 uSurfaceSize;
uniform float uTime;
uniform sampler2D uMain;
out vec4 oColor;
#if SOFT_MASK
uniform sampler2D uMask;
uniform vec4 uMaskUv;
in vec2 vMaskPoint;
#endif

// The bias keeps the finer mipmap until a picture is shown at little more than half its size.
vec4 Main(vec2 uv) { return texture(uMain, uv, -0.4); }
vec2 ScreenUv() { return gl_FragCoord.xy / uSurfaceSize; }
vec2 Mapped(vec2 uv, vec4 mapping) { return uv * mapping.xy + mapping.zw; }
float Inside(vec2 uv) { return step(max(abs(uv.x - 0.5), abs(uv.y - 0.5)), 0.5); }
float Luma(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }

#if READS_BEHIND
uniform sampler2D uBehind;
uniform sampler2D uBlurred;
uniform float uBlurMix;
vec4 Behind() { return texelFetch(uBehind, ivec2(gl_FragCoord.xy), 0); }
vec4 BlurredBehind() { return mix(Behind(), texture(uBlurred, ScreenUv()), uBlurMix); }
#endif
)";

constexpr std::string_view kPlainShade = "vec4 Shade() { return Main(vUv) * vColor; }\n";

// The cut-out tests the main texture's alpha, not the result of `Shade()`: 5 of 255 is discarded,
// 6 is kept. The soft mask scales all four channels, since the colour is already multiplied by its
// alpha.
constexpr std::string_view kFragmentMain = R"(
void main() {
#if CUT_OUT
    if (Main(vUv).a < 0.02) discard;
#endif
    oColor = Shade();
#if SOFT_MASK
    oColor *= texture(uMask, Mapped(vMaskPoint, uMaskUv)).a * Inside(vMaskPoint);
#endif
}
)";

// A failed compile is not reported here: it makes the link fail, which `Link` turns into an error.
GLuint CompileStage(GLenum stage, const std::string& source) {
    const GLuint name = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(name, 1, &text, nullptr);
    glCompileShader(name);
    return name;
}

GLuint Link(const std::string& shaderName, const std::string& vertexSource,
            const std::string& fragmentSource) {
    const GLuint program = glCreateProgram();
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);

    std::array<char, 1024> compilerLog{};
    glGetShaderInfoLog(fragment, compilerLog.size(), nullptr, compilerLog.data());
    // Attached shaders are only marked for deletion, and go when the program does, so neither
    // outcome leaves them behind.
    glDeleteShader(vertex);
    glDeleteShader(fragment);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    std::array<char, 1024> linkerLog{};
    glGetProgramInfoLog(program, linkerLog.size(), nullptr, linkerLog.data());
    glDeleteProgram(program);
    throw GlError(fmt::format("The shader \"{}\" does not compile: {}{}", shaderName,
                              compilerLog.data(), linkerLog.data()));
}

}  // namespace

Program Program::Compile(const Shader& shader, ProgramFeatures features) {
    const std::string header = fmt::format(
        "#version 300 es\nprecision highp float;\n#define SOFT_MASK {:d}\n"
        "#define CUT_OUT {:d}\n#define READS_BEHIND {:d}\n",
        features.softMask, features.cutOut, shader.ReadsBehind());
    const std::string fragment = fmt::format(
        "{}{}#line 1\n{}\n{}", header, kFragmentPrelude,
        shader.IsPlain() ? kPlainShade : std::string_view(shader.Source()), kFragmentMain);

    Program program;
    program.name = Link(shader.Name(), header + std::string(kVertexSource), fragment);
    // A uniform that is left out by the features or unused gives -1, which `glUniform*` calls
    // silently ignore.
    const auto locate = [&](const std::string& uniform) {
        return glGetUniformLocation(program.name, uniform.c_str());
    };
    program.surfaceSize = locate("uSurfaceSize");
    program.time = locate("uTime");
    program.blurMix = locate("uBlurMix");
    program.maskRowX = locate("uMaskRowX");
    program.maskRowY = locate("uMaskRowY");
    program.maskUv = locate("uMaskUv");
    for (const Shader::Parameter& parameter : shader.Parameters()) {
        program.parameters.push_back({locate(parameter.name), locate(parameter.name + "_ST")});
    }

    // `glUniform1i` acts on the program in use, hence the order. The program remembers its units,
    // so once is enough; `uMain` keeps the initial 0, the main texture's unit.
    glUseProgram(program.name);
    glUniform1i(locate("uBehind"), kBehindUnit);
    glUniform1i(locate("uBlurred"), kBlurredUnit);
    glUniform1i(locate("uMask"), kSoftMaskUnit);
    return program;
}

}  // namespace quillmere::engine
