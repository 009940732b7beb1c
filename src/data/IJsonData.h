#pragma once
/// IJsonData<T>: the base of the record singletons (PlayerData, PlayerSettingData). The record
/// opens its file in its constructor and maps the text onto its data object with OpenRecord.

#include "core/SingletonBase.h"
#include "data/JsonDataBase.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonMapping.h"

#include <optional>
#include <string>
#include <vector>

namespace wendmoor {

template <class T> class IJsonData : public SingletonBase<T>, public JsonDataBase {
protected:
    /// Opens the record file and maps it onto a Param that starts from its defaults; the result
    /// always is a usable record (see JsonDataBase for what happens to a damaged file).
    /// `repair(Param&, std::vector<std::string>& lines)` brings the values into the ranges the
    /// game plays, adding one line per repair.
    template <wm::json::Mapped Param, class Repair>
    Param OpenRecord(const std::string& fileName, bool isCreateAnotherData, bool isEncryptData,
                     Repair repair) {
        Mapping<Param> first =
            mapRecord<Param>(InitData(fileName, isCreateAnotherData, isEncryptData), repair);
        if (!first.refused) {
            if (!first.lines.empty()) KeepAsideAndRewrite(first.lines, wm::json::toJsonText(first.record));
            return std::move(first.record);
        }
        LogIssues(first.lines, "");
        if (const std::optional<std::string> backup = RecoverBadFile(*first.refused)) {
            Mapping<Param> second = mapRecord<Param>(backup, repair);
            if (!second.refused) {
                LogIssues(second.lines, " (backup)");
                AdoptRecoveredText(second.lines.empty() ? *backup : wm::json::toJsonText(second.record));
                return std::move(second.record);
            }
            wm::log::error("{}.bak: the backup is damaged too ({}); starting from the defaults", fileName,
                           *second.refused);
        }
        StartFresh();
        return Param{};
    }

private:
    template <class Param> struct Mapping {
        Param record{};
        /// Why the text was refused as a whole; nothing when it was taken (perhaps repaired).
        std::optional<std::string> refused;
        std::vector<std::string> lines;
    };

    template <class Param, class Repair>
    static Mapping<Param> mapRecord(const std::optional<std::string>& text, Repair& repair) {
        Mapping<Param> m;
        if (!text) {
            m.refused = "cannot be read or deciphered";
            return m;
        }
        std::string error;
        const std::optional<wm::json::Tree> doc = wm::json::parseText(*text, error);
        if (!doc) {
            m.refused = error;
            return m;
        }
        if (!doc->is_object()) {
            m.refused = fmt::format("holds {}, not an object", doc->type_name());
            return m;
        }
        wm::json::ReadIssues issues;
        wm::json::fromJsonLenient(*doc, m.record, issues);
        m.lines = std::move(issues.lines);
        if (issues.unrecognised) {
            m.refused = "is not recognisable as this record";
            return m;
        }
        repair(m.record, m.lines);
        return m;
    }
};

} // namespace wendmoor
