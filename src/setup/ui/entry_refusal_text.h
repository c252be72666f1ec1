#pragma once
// What the status line says when a field refuses what was typed: the field by name, the rule
// it broke and, where the rule has one, its range ("Not taken (zero band): 201 is out of
// range (from 0 to 200)").

#include <QString>

#include "core/entry_rules.h"
#include "core/language.h"

namespace rz {

// `field` is the field's object name, `text` what it holds.
QString Entry_refused_text(Entry_fault fault, const QString& field, const QString& text,
                           Language language);

} // namespace rz
