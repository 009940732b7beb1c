#pragma once
/// CompanyInfo: the publisher's information shown on the boot and loading screens, read from
/// the built-in JSON "Data/Json/CompanyInfo". `planName` picks the entry in use.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendmoor {

/// Index of the entry of `companyInfoParams` in use.
enum class PlanName { One = 0, Two = 1, Three = 2 };

struct CompanyInfoParam {
    std::string gameName;
    std::string copyright;
    std::string operatingUnit;
    std::string publishingUnit;
    std::string approvalNo;
    std::string publicationNumber;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("gameName", self.gameName);
        v("copyright", self.copyright);
        v("operatingUnit", self.operatingUnit);
        v("publishingUnit", self.publishingUnit);
        v("approvalNo", self.approvalNo);
        v("publicationNumber", self.publicationNumber);
    }
};

struct CompanyInfo {
    static constexpr const char* kPath = "Data/Json/CompanyInfo";

    PlanName planName = PlanName::One;
    std::vector<CompanyInfoParam> companyInfoParams;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("planName", self.planName);
        v("companyInfoParams", self.companyInfoParams);
    }

    /// The entry of the plan in use, read from `text`; none (logged, naming `source`) when the
    /// text does not map or the plan names no entry.
    static std::optional<CompanyInfoParam> entryInUse(std::string_view text, std::string_view source = kPath);

    /// The lines shown: copyright and operating unit always, then each of the publishing unit,
    /// the approval number and the publication number that is not empty.
    static std::string text(const CompanyInfoParam& entry);

    /// The logo is shown for this game's own entries only.
    static bool showsLogo(const CompanyInfoParam& entry) { return entry.gameName == "Wendmoor"; }
};

} // namespace wendmoor
