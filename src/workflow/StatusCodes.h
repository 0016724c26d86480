#pragma once

#include <QLatin1StringView>

// The status codes stored on jobs, samples, analysis lines and change requests, for the code that
// compares them. Their words for the screens are in StatusVocabulary.h.
namespace pelmora::workflow::status {

inline constexpr QLatin1StringView Normal{"N"};
inline constexpr QLatin1StringView Approved{"A"};
inline constexpr QLatin1StringView Processing{"P"};
inline constexpr QLatin1StringView Finished{"F"};
inline constexpr QLatin1StringView Expired{"E"};
inline constexpr QLatin1StringView Canceled{"C"};
inline constexpr QLatin1StringView Reworked{"R"};
inline constexpr QLatin1StringView SampleEntered{"SE"};
inline constexpr QLatin1StringView ApprovedAssignment{"AA"};
inline constexpr QLatin1StringView CanceledAssignment{"CA"};
inline constexpr QLatin1StringView WaitForApproval{"WA"};
inline constexpr QLatin1StringView WaitForFinalApproval{"WF"};
inline constexpr QLatin1StringView FinalApproved{"FA"};
inline constexpr QLatin1StringView ApprovedResult{"AR"};
inline constexpr QLatin1StringView ResultEntered{"RE"};
inline constexpr QLatin1StringView ReworkedResult{"RR"};
inline constexpr QLatin1StringView ReworkedByManager{"RM"};
inline constexpr QLatin1StringView ReworkedByJapan{"RJ"};
inline constexpr QLatin1StringView ChangedResult{"CR"};
inline constexpr QLatin1StringView ChangedMethod{"CM"};
inline constexpr QLatin1StringView NotApproved{"NA"};

} // namespace pelmora::workflow::status
