#pragma once

#include "common/store/sql_helper_voyage.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

// The stored stowage file's text, or nothing when none is stored.
inline std::optional<std::string> storedStowageText()
{
    const std::shared_ptr<std::string> text = SqlHelperVoyage::getLoadFilePathTable().result();
    return text ? std::optional(*text) : std::nullopt;
}

// A fresh main store in a private folder for each test.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString())); }
    void TearDown() override
    {
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ServiceLocator::remove<StandardFolders>();
    }

    TempFolder folder;
};
