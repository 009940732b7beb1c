/*
 * Parses the JSON text, picks the entry its plan selects and formats an entry as display lines. A
 * mapping failure and a bad index both end in a logged error that names the source and an empty
 * result, so a caller has one failure case to handle.
 */
#include "ui/CompanyInfo.h"

#include "platform/log/Log.h"
#include "platform/storage/JsonMapping.h"

namespace wendmoor {

std::optional<CompanyInfoParam> CompanyInfo::entryInUse(std::string_view text, std::string_view source) {
    CompanyInfo info;
    std::string error;
    if (!wm::json::fromJsonText(text, info, error)) {
        wm::log::error("{}: {}", source, error);
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(info.planName);
    // An index equal to the size is already out of range: with two entries, planName 2 is refused.
    if (static_cast<int>(info.planName) < 0 || index >= info.companyInfoParams.size()) {
        wm::log::error("{}: planName {} names no entry of companyInfoParams ({} entries)", source,
                       static_cast<int>(info.planName), info.companyInfoParams.size());
        return std::nullopt;
    }
    return info.companyInfoParams[index];
}

std::string CompanyInfo::text(const CompanyInfoParam& entry) {
    std::string out = "著作权： " + entry.copyright + " \n 运营单位：" + entry.operatingUnit + "\n";
    if (!entry.publishingUnit.empty()) out += "出版单位：" + entry.publishingUnit + "\n";
    if (!entry.approvalNo.empty()) out += "审批文号：" + entry.approvalNo + "\n";
    if (!entry.publicationNumber.empty()) out += "出版号：" + entry.publicationNumber + "\n";
    return out;
}

} // namespace wendmoor
