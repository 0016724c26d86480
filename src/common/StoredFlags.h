#pragma once

#include <QLatin1StringView>

// The one-letter flags stored on jobs and on master-data rows, for the code that compares them.
namespace pelmora::common {

// The registration flag of a job (regis_flag): the series it is numbered in.
namespace regisFlag {
inline constexpr QLatin1StringView Jbl{"L"};
inline constexpr QLatin1StringView Jbi{"I"};
} // namespace regisFlag

// The active flag of a master-data row, an item or a matrix (active, status_code).
namespace activeFlag {
inline constexpr QLatin1StringView Active{"A"};
inline constexpr QLatin1StringView Inactive{"N"};
} // namespace activeFlag

} // namespace pelmora::common
