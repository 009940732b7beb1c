#pragma once
/// ICSVData<T>: the base of the table singletons (CharData, ElementData, …). A table loads its
/// file in its constructor, that is on the first use of T::Instance(), and stays loaded.

#include "core/SingletonBase.h"
#include "data/ICSVDataBase.h"

namespace wendmoor {

template <class T> class ICSVData : public SingletonBase<T>, public ICSVDataBase {
public:
    /// Reads the table's file again (content changed on disk, or a test swapped the content).
    void Reload() { InitData(FileName()); }
};

} // namespace wendmoor
