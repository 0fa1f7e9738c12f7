/*
 * Binds a character's members to the cells of the same names, so renaming a member also changes
 * the cell it is read from.
 */
#include "story/tables/rows/spine_character_table.h"

namespace quillmere::tables {

QM_ROW(SpineCharacterTable, QM_CELL(idx), QM_CELL(sur), QM_CELL(name), QM_CELL(nick),
       QM_CELL(characterColor), QM_CELL(baseSkinInfo), QM_CELL(phoneFaceFileName),
       QM_CELL(phoneTalkFaceFileName), QM_CELL(phoneTalkBoxFileName));

}  // namespace quillmere::tables
