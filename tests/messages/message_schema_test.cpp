// The names the statements over the message tables are built from are the
// names the tables are created with: a misspelt one would make the importer's
// statements fail to prepare, or a reading see a property that is never set.

#include <gtest/gtest.h>

#include <string>

#include "host/store/common/database.h"
#include "host/store/common/table_columns.h"
#include "host/store/messages/message_schema.h"
#include "tests/support/temp_dir.h"

namespace {

namespace tables = host::message_tables;

struct NamedColumn {
  const char* table;
  const char* column;
};

// Every name of message_tables, table by table.
const NamedColumn kNamedColumns[] = {
    {tables::Stores::table, tables::Stores::id},
    {tables::Stores::table, tables::Stores::displayName},
    {tables::Stores::table, tables::Stores::unopenable},
    {tables::Folders::table, tables::Folders::id},
    {tables::Folders::table, tables::Folders::storeId},
    {tables::Folders::table, tables::Folders::name},
    {tables::Folders::table, tables::Folders::kind},
    {tables::Messages::table, tables::Messages::id},
    {tables::Messages::table, tables::Messages::folderId},
    {tables::Messages::table, tables::Messages::subject},
    {tables::Messages::table, tables::Messages::sender},
    {tables::Messages::table, tables::Messages::senderName},
    {tables::Messages::table, tables::Messages::delivered},
    {tables::Messages::table, tables::Messages::flags},
    {tables::Messages::table, tables::Messages::mime},
    {tables::Messages::table, tables::Messages::body},
    {tables::Messages::table, tables::Messages::unopenable},
    {tables::Messages::table, tables::Messages::noEntryId},
    {tables::Messages::table, tables::Messages::busy},
    {tables::Messages::table, tables::Messages::mimeUnavailable},
    {tables::Messages::table, tables::Messages::bodyUnavailable},
    {tables::Messages::table, tables::Messages::recipientTableUnavailable},
    {tables::Recipients::table, tables::Recipients::id},
    {tables::Recipients::table, tables::Recipients::messageId},
    {tables::Recipients::table, tables::Recipients::name},
    {tables::Recipients::table, tables::Recipients::address},
    {tables::Attachments::table, tables::Attachments::id},
    {tables::Attachments::table, tables::Attachments::messageId},
    {tables::Attachments::table, tables::Attachments::number},
    {tables::Attachments::table, tables::Attachments::name},
    {tables::Attachments::table, tables::Attachments::data},
};

TEST(MessageSchema, EveryNamedColumnIsInTheTablesAsCreated) {
  testing_support::TempDir folder;
  auto store = host::Database::Open(folder.Path() / "store.db", host::OpenMode::ReadWrite);
  ASSERT_TRUE(store);
  std::string error;
  ASSERT_TRUE(host::WriteMessageStoreSchema(*store, error)) << error;
  for (const NamedColumn& named : kNamedColumns)
    EXPECT_TRUE(host::TableColumns(*store, named.table).Has(named.column)) << named.table << "." << named.column;
}

}  // namespace
