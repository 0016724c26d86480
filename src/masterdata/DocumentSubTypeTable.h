#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::masterdata {

// The sub-types of PDF result documents (table SDMS_Type): each belongs to the normal ('NM') or
// the quality-control ('QC') documents, and its code, kept in the case typed, is unique within its
// type. Listed by type and code with the status as a word; the placeholder (id 0) is listed but
// never changed; a sub-type that a document carries is kept.
workflow::MasterTable documentSubTypeTable();

} // namespace pelmora::masterdata
