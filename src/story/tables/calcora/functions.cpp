/*
 * Evaluates a call's arguments on request and checks how many were given.
 */
#include "story/tables/calcora/functions.h"

#include "engine/base/format.h"
#include "story/tables/calcora/exceptions.h"

namespace quillmere::tables::calcora {

Value Arguments::operator[](std::size_t index) const {
    // The index must be below Count(). A null node stands for an argument left empty, and it fails
    // only when a function asks for it.
    if (!mNodes[index]) throw MissingParticipantException("An argument is missing.");
    return mNodes[index]->Evaluate(mScope);
}

void Function::ValidateParameterCount(std::size_t given) const {
    if (takes == Takes::Exactly && given != count) {
        throw ParameterCountMismatchException(
            engine::Format("{0}() takes only {1} argument(s)", name, count));
    }
    if (given < count) {
        throw ParameterCountMismatchException(
            engine::Format("{0}() expects at least {1} argument(s)", name, count));
    }
}

}  // namespace quillmere::tables::calcora
