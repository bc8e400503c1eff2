#include "main/database/ConnectionStrings.h"
#include "support/Mutation.h"
#include "support/TestHost.h"

TEST(ConnectionStrings, EachProviderHasItsFormAndDialect)
{
    const std::tuple<Provider, SQLType, QString> cases[] = {
        {Provider::Jet351, SQLType::Jet,
         "Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=d;"
         "JET OLEDB:Database Password=p;Mode=ReadWrite"},
        {Provider::SqlServer, SQLType::SqlServer, "UID=u;PWD=p;DRIVER={SQL Server};SERVER=s;DATABASE=d;"},
        {Provider::Oracle, SQLType::Oracle,
         "Provider=MSDAORA.1;Password=p;User ID=u;Data Source=s;Persist Security Info=True"},
        {Provider::MySql, SQLType::MySql, "DRIVER=mysql 8;SERVER=s;DATABASE=d;UID=u;PWD=p;OPTION=165932"},
        {Provider(9), SQLType::Unnamed, ""},
    };
    for (const auto& [provider, dialect, text] : cases) {
        EXPECT_EQ(rtnBuildConnectString({provider, "d", "p", "s", "u"}, "mysql 8"), text);
        EXPECT_EQ(SetSQLGlobals(text), dialect);
    }
    EXPECT_EQ(ErrorOf([] { SetSQLGlobals("Provider=Other;"); }), ErrorNumber::InvalidCall);
}

TEST(ConnectionStrings, KeysMatchWholeAndTheLastItemNeedsNoSeparator)
{
    EXPECT_EQ(ParseDBConnect("MyServer=a;SERVER=b", "Server="), "b");
    EXPECT_EQ(ParseDBConnect("PWD={x;Server=a};", "Server="), "");
}

TEST(ConnectionStrings, NoValueCanAddAnItem)
{
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        const QString value = QString::fromStdString(Mutated(R"( a";UID=x;'}};Mode={y}"" )", random));
        const QString file = rtnBuildConnectString({Provider::Jet40, value, value});
        const QString server = rtnBuildConnectString({Provider::SqlServer, value, value, value, "me"});
        ASSERT_EQ(ParseDBConnect(file, "Data Source="), value);
        ASSERT_EQ(ParseDBConnect(file, "Mode="), "ReadWrite");
        ASSERT_EQ(ParseDBConnect(server, "PWD="), value);
        ASSERT_EQ(ParseDBConnect(server, "Database="), value);

        // A damaged string gives whatever it gives, but nothing that it does not hold.
        const QString damaged = QString::fromStdString(Mutated(server.toStdString(), random));
        ASSERT_LT(ParseDBConnect(damaged, "Database=").size(), damaged.size() + 1);
    }
}

TEST(ConnectionStrings, OracleIsReachedThroughItsOdbcDriver)
{
    const QString oleDb = rtnBuildConnectString({Provider::Oracle, "", "p\";}", "host/music", "u"});
    EXPECT_EQ(OracleOdbcString(oleDb, "Oracle 21"), "DRIVER=Oracle 21;DBQ=host/music;UID=u;PWD={p\";}}};");
}
