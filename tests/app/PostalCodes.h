#pragma once
// A fixture for end-to-end runs on the postal code file KEN_ALL.CSV of the
// shared corpora; its tests are skipped where the corpora are absent.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/app/CliTest.h"

namespace clitest {

// The postal code file's records: 15 fields, every text field quoted, no comma
// inside quotes (its second bytes never are 0x2C).
class PostalCodes : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        std::ifstream file(m_source, std::ios::binary);
        if (!file)
            GTEST_SKIP() << "no corpus at " << m_source;
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            m_records.push_back(line);
        }
    }

    // Field number (from 1) of record, as its bytes stand.
    static std::string RawField(const std::string& record, int number)
    {
        std::size_t begin = 0;
        for (int i = 1; i < number; ++i)
            begin = record.find(',', begin) + 1;
        return record.substr(begin, record.find(',', begin) - begin);
    }

    CliResult Search(std::vector<std::string> args) const
    {
        args.insert(args.end(), {"-o", "out.txt", m_source});
        return Run(args);
    }

    const std::string m_source = LODESTREL_CORPORA_DIR "/postal_csv/KEN_ALL.CSV";
    std::vector<std::string> m_records;
};

}  // namespace clitest
