/*
 * Turns shader text into a Shader by scanning it line by line for directives and uniforms, while
 * the text itself is kept whole as the source. Loading from an asset file and building the default
 * shader both go through the same parser, so they follow the same rules.
 */
#include "engine/gfx/shader.h"

#include <sstream>
#include <stdexcept>

#include "engine/base/strings.h"
#include "engine/scene/assets.h"

namespace quillmere::engine {

std::shared_ptr<Shader> Shader::Load(AssetFile file) {
    return Parse(std::move(file.bytes));
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name == kDefaultName) return Default();
    // Only spaces change here, so "Ulvo/Screenshot 2" asks for "shaders/Ulvo/Screenshot_2".
    return Assets::Current().BuiltIn().Load<Shader>("shaders/" + Replace(name, " ", "_"));
}

const std::shared_ptr<Shader>& Shader::Default() {
    static const auto kDefault =
        Parse("//! name Sprites/Default\nuniform vec4 _Color; // = 1 1 1 1");
    return kDefault;
}

std::shared_ptr<Shader> Shader::Parse(std::string source) {
    auto shader = std::make_shared<Shader>();
    for (const std::string& line : Split(source, '\n')) {
        // Both prefixes must start the line; an indented directive or uniform is passed over.
        if (line.starts_with("//! ")) shader->ReadDirective(line.substr(4));
        if (line.starts_with("uniform ")) shader->ReadUniform(line);
    }
    shader->mPlain = !Contains(source, "vec4 Shade()");
    // Checked after the loop, since the directive may stand on any line.
    if (shader->mPlain && shader->mReadsBehind) {
        throw std::runtime_error("a shader that reads what is behind needs a Shade()");
    }
    shader->mSource = std::move(source);
    return shader;
}

void Shader::ReadDirective(const std::string& line) {
    std::istringstream words(line);
    std::string directive;
    words >> directive;
    if (directive == "name") {
        // Takes the rest of the line rather than one word, so a name may contain spaces.
        mName = Trim(line.substr(line.find(directive) + directive.size()));
    } else if (directive == "additive") {
        mAdditive = true;
    } else if (directive == "animated") {
        mAnimated = true;
    } else if (directive == "behind") {
        mReadsBehind = true;
    } else if (directive == "blur") {
        std::string when;
        mBlur = Blur{};
        // In "blur _Amount when _Mode 2" the third word is read only to step over it. After "blur
        // _Amount" alone, the condition's name stays empty and its value 0.
        words >> mBlur->strength >> when >> mBlur->when >> mBlur->equals;
    } else {
        throw std::runtime_error("unknown shader directive: " + line);
    }
}

void Shader::ReadUniform(const std::string& line) {
    std::istringstream declaration(line.substr(0, line.find(';')));
    std::string keyword;
    std::string type;
    Parameter parameter;
    declaration >> keyword >> type >> parameter.name;
    // Skipped before the type is looked at, so such a uniform is neither listed nor refused.
    if (parameter.name.ends_with("_ST")) return;

    if (type == "float") {
        parameter.type = Parameter::Type::Float;
    } else if (type == "vec4") {
        parameter.type = Parameter::Type::Vector;
    } else if (type == "sampler2D") {
        parameter.type = Parameter::Type::Texture;
    } else {
        throw std::runtime_error("a shader parameter is a float, vec4 or sampler2D: " + line);
    }

    constexpr std::string_view kInitial = "// =";
    if (const std::size_t at = line.find(kInitial); at != std::string::npos) {
        Vec4& initial = parameter.initial;
        // Components that are not given stay 0: "// = 0.5" sets x alone.
        std::istringstream(line.substr(at + kInitial.size())) >> initial.x >> initial.y >>
            initial.z >> initial.w;
    }
    mParameters.push_back(std::move(parameter));
}

}  // namespace quillmere::engine
