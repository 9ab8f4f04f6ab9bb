#pragma once
#include <string>

#include "platform/data_files.hpp"
#include "platform/save_file_package.hpp"

namespace platform {

// Our save-file package: "<name>.dat" among the data files, in the layout of entry_file.hpp. A
// write is staged and reaches the disk with the data files' next commit; a file that does not
// decode does not load.
class FileSavePackage : public SaveFilePackage {
public:
    explicit FileSavePackage(DataFiles& files) : files_(files) {}

    bool Load(const std::string& name, Entries& entries) const override;
    bool Write(const std::string& name, const Entries& entries) override;
    bool Exists(const std::string& name) const override;
    bool Delete(const std::string& name) override;
    void SetAside(const std::string& name) override;

    static std::string FileName(const std::string& name) { return name + ".dat"; }

private:
    DataFiles& files_;
};

}  // namespace platform
