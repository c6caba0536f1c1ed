#pragma once

#include <string>

namespace tambrell::test {

// Writes `path` (a DatebookDB.pdb) with make-datebook.pl, that is with Debian's Palm::Datebook,
// from the JSON description of its entries. A missing perl or module fails the calling test.
void writeDatebook(const std::string& description, const std::string& path);

}  // namespace tambrell::test
