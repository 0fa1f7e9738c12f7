#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/base/math.h"
#include "story/tables/xml_parser.h"

namespace quillmere::tables {

struct Expression {
    static const RowType& Type();

    int idx = 0;
    std::string name;
    std::string color;
};

/// The colour of each of the title's facial expressions.
class ExpressionManager final : public core::Singleton<ExpressionManager> {
public:
    bool InitializeFromAssetBundle();
    void ReleaseManager() { mExpressionList.clear(); }

    /// Falls back on expression 1, and then on white.
    engine::Color GetExpressionColor(int idx) const;

private:
    Rows<Expression> mExpressionList;
};

}  // namespace quillmere::tables
