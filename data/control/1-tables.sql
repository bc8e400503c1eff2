-- The control database. The other files of this folder add each window's field rules and reports.

-- The settings record: one row.
CREATE TABLE INIFile (
    User TEXT, Company TEXT, Version TEXT, ProviderIndex INTEGER, dbConnect TEXT,
    Opt0 INTEGER, Opt1 INTEGER, Opt2 INTEGER, Opt3 INTEGER,
    Website TEXT, WebName TEXT, TechSupportEmail TEXT, MDACVersion TEXT,
    Interval INTEGER, LastDate TEXT, IsServerProduct INTEGER,
    UOpt0 INTEGER, UOpt1 INTEGER, UOpt2 INTEGER, UOpt3 INTEGER,
    UField0 TEXT, UField1 TEXT, UField2 TEXT, UField3 TEXT
);

INSERT INTO INIFile (Version, ProviderIndex, dbConnect, Opt0, Opt1, Opt2, Opt3,
                     Website, WebName, TechSupportEmail, Interval, IsServerProduct)
VALUES ('@VERSION@', 2, '', 0, 1, 0, 0, '@MAKER_SITE@/platterbooks', 'Platterbooks', 'support@example.com', 30, 0);

-- With exactly one file provider supported, the first start finds its catalogue without asking.
CREATE TABLE DataProviders (
    ID           INTEGER PRIMARY KEY,
    Description  TEXT,
    ProviderName TEXT,
    IsSupported  INTEGER NOT NULL DEFAULT 0
);

INSERT INTO DataProviders VALUES
    (1, 'Database file (older setting)', 'Microsoft.Jet.OLEDB.3.51', 0),
    (2, 'Database file', 'Microsoft.Jet.OLEDB.4.0', 1),
    (3, 'SQL Server', 'SQL Server', 0),
    (4, 'Oracle', 'MSDAORA.1', 0),
    (5, 'MySQL or MariaDB', 'MySQL', 0);

-- When a field is open, how long its text may be, and what it is called. The DisableOn codes are
-- those of src/main/forms/FieldRules.h. A field without a FieldSize is never validated.
CREATE TABLE FormFieldsDisabled (
    FormName      TEXT COLLATE NOCASE NOT NULL,
    TabNumber     INTEGER NOT NULL,
    FieldSequence INTEGER,
    FieldName     TEXT NOT NULL,
    DisableOn     INTEGER NOT NULL,
    FieldSize     INTEGER,
    Description   TEXT,
    ToolTipText   TEXT,
    HelpContextID INTEGER
);

-- The reports that each window offers.
CREATE TABLE Reports (
    ReportForm   TEXT COLLATE NOCASE NOT NULL,
    ReportNumber INTEGER NOT NULL,
    ReportName   TEXT,
    IsActive     INTEGER NOT NULL DEFAULT 1,
    UserLevel    INTEGER NOT NULL DEFAULT 0,
    DateRange    INTEGER NOT NULL DEFAULT 0,
    UseStartDate INTEGER DEFAULT 0,
    UseEndDate   INTEGER DEFAULT 0
);

-- The statements that bring a catalogue up to a version; an update package brings them along.
CREATE TABLE DatabaseUpdates (
    MajVer     INTEGER NOT NULL,
    MinVer     INTEGER NOT NULL,
    RevVer     INTEGER NOT NULL,
    Sequence   INTEGER NOT NULL,
    LineNumber INTEGER NOT NULL DEFAULT 1,
    SQLStmt    TEXT NOT NULL
);
