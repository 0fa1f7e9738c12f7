#pragma once

#include <span>
#include <string_view>

#include "story/tables/calcora/nodes.h"

namespace quillmere::tables::calcora {

/// The arguments of one call. Each is evaluated when it is asked for, so If and In can skip some.
class Arguments {
public:
    Arguments(std::span<const NodePtr> nodes, const Scope& scope) : mNodes(nodes), mScope(scope) {}

    std::size_t Count() const { return mNodes.size(); }
    Value operator[](std::size_t index) const;
    const Scope& GetScope() const { return mScope; }

private:
    std::span<const NodePtr> mNodes;
    const Scope& mScope;
};

struct Function {
    enum class Takes { Exactly, AtLeast };

    std::string_view name;
    Takes takes;
    std::size_t count;
    Value (*evaluate)(const Arguments& arguments);

    void ValidateParameterCount(std::size_t given) const;
};

/// The library, by topic.
std::span<const Function> ConversionAndTextFunctions();
std::span<const Function> DateFunctions();
std::span<const Function> MathFunctions();
std::span<const Function> ChoiceAndListFunctions();

}  // namespace quillmere::tables::calcora
