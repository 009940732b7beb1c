#pragma once
/// IJsonData<T>: the base of the record singletons (PlayerData, PlayerSettingData). The record
/// opens its file in its constructor and maps the text onto its data object with OpenRecord.

#include "core/SingletonBase.h"
#include "data/JsonDataBase.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonMapping.h"

namespace wendmoor {

template <class T> class IJsonData : public SingletonBase<T>, public JsonDataBase {
protected:
    /// Opens the record file and maps it onto a Param that starts from its defaults. A file that
    /// does not map is recovered (see JsonDataBase); the result always is a usable record.
    template <wm::json::Mapped Param>
    Param OpenRecord(const std::string& fileName, bool isCreateAnotherData, bool isEncryptData) {
        Param record{};
        std::string error = "cannot be read or deciphered";
        const std::optional<std::string> text = InitData(fileName, isCreateAnotherData, isEncryptData);
        if (text && wm::json::fromJsonText(*text, record, error)) return record;
        const std::optional<std::string> backup = RecoverBadFile(error);
        if (backup && wm::json::fromJsonText(*backup, record, error)) {
            AdoptRecoveredText(*backup);
            return record;
        }
        if (backup)
            wm::log::error("{}.bak: the backup does not map either ({}); starting from the defaults",
                           fileName, error);
        StartFresh();
        return Param{};
    }
};

} // namespace wendmoor
