-- The catalogue as a database file. Dates are YYYY-MM-DD, times HH:MM:SS, yes/no 1 or 0.

-- The catalogue's own version, and where its update packages lie.
CREATE TABLE INIFile (
    ProgramName  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    [user]       TEXT,
    Company      TEXT,
    Version      TEXT,
    QuillmendDir TEXT,
    FYStartMonth INTEGER
);

-- The versions whose update statements this catalogue has had, or was made with.
CREATE TABLE AppliedUpdates (
    Version TEXT NOT NULL PRIMARY KEY
);

-- Albums

CREATE TABLE CDType (
    Type        INTEGER PRIMARY KEY,
    Description TEXT NOT NULL,
    IsInactive  INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE CDStore (
    ID          INTEGER PRIMARY KEY,
    Description TEXT NOT NULL
);

CREATE TABLE CDSpar (
    ID          INTEGER PRIMARY KEY,
    [SPAR Code] TEXT NOT NULL
);

CREATE TABLE UPCCodes (
    MFGCode      TEXT NOT NULL PRIMARY KEY,
    Manufacturer TEXT
);

CREATE TABLE Platterbook (
    CDNumber          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    UPCCode           TEXT COLLATE NOCASE,
    Label             TEXT COLLATE NOCASE,
    ArticleTitle      INTEGER, -- 1 "A ", 2 "The "
    Title             TEXT COLLATE NOCASE,
    [#Disks]          INTEGER,
    ReleaseDate       TEXT,
    Conductor         TEXT COLLATE NOCASE,
    [Artist/Composer] TEXT COLLATE NOCASE,
    SPAR              INTEGER, -- CDSpar.ID
    Type              INTEGER, -- CDType.Type
    MP3File           INTEGER NOT NULL DEFAULT 0,
    DiskID            TEXT
);
CREATE INDEX PlatterbookByUPCCode ON Platterbook (UPCCode);
CREATE INDEX PlatterbookByType ON Platterbook (Type);

CREATE TABLE CDTitles (
    CDNumber        TEXT COLLATE NOCASE NOT NULL REFERENCES Platterbook ON DELETE CASCADE ON UPDATE CASCADE,
    UPCCode         TEXT COLLATE NOCASE,
    DiscNumber      INTEGER NOT NULL,
    TrackNumber     INTEGER NOT NULL,
    SelectionName   TEXT COLLATE NOCASE,
    SelectionArtist TEXT COLLATE NOCASE,
    TrackTime       TEXT, -- 4:35 is 04:35:00
    NewTrackTime    TEXT, -- 4:35 is 00:04:35
    PRIMARY KEY (CDNumber, DiscNumber, TrackNumber)
);
CREATE INDEX CDTitlesByArtist ON CDTitles (SelectionArtist);

CREATE TABLE MyCDs (
    CDNumber     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY REFERENCES Platterbook ON DELETE CASCADE ON UPDATE CASCADE,
    UPCCode      TEXT COLLATE NOCASE,
    PurchaseDate TEXT,
    Price        DECIMAL(14, 2),
    StoreID      INTEGER, -- CDStore.ID
    Review       TEXT
);

CREATE TABLE MP3Directories (
    CDNumber     TEXT COLLATE NOCASE NOT NULL REFERENCES Platterbook ON DELETE CASCADE ON UPDATE CASCADE,
    DiscNo       INTEGER NOT NULL,
    MP3Directory TEXT,
    PRIMARY KEY (CDNumber, DiscNo)
);

-- Vinyl records

CREATE TABLE [LP's] (
    LPNumber          TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Title             TEXT COLLATE NOCASE,
    [Artist/Composer] TEXT COLLATE NOCASE,
    Label             TEXT COLLATE NOCASE,
    [#Disks]          INTEGER,
    Conductor         TEXT COLLATE NOCASE,
    Type              INTEGER, -- CDType.Type
    ReleaseDate       TEXT,
    OnCD              INTEGER NOT NULL DEFAULT 0,
    Mono              INTEGER NOT NULL DEFAULT 0,
    CDNumber          TEXT COLLATE NOCASE
);

CREATE TABLE LPTitles (
    RecordNumber    TEXT COLLATE NOCASE NOT NULL REFERENCES [LP's] ON DELETE CASCADE ON UPDATE CASCADE,
    Disc            INTEGER NOT NULL DEFAULT 1,
    Side            INTEGER NOT NULL,
    TrackNumber     INTEGER NOT NULL,
    SelectionName   TEXT COLLATE NOCASE,
    TrackTime       TEXT, -- 4:35 is 04:35:00
    SelectionArtist TEXT COLLATE NOCASE,
    PRIMARY KEY (RecordNumber, Disc, Side, TrackNumber)
);

-- Cassettes

CREATE TABLE NoiseReduction (
    ID     INTEGER PRIMARY KEY,
    Method TEXT NOT NULL
);

CREATE TABLE TapeSize (
    TapeSize    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    MinutesSide REAL
);

-- A brand's counter readings after 10 and 20 minutes of play; Null when it has not been measured.
CREATE TABLE TapeManufacturers (
    ID                  INTEGER PRIMARY KEY,
    Manufacturer        TEXT,
    TapeSize            TEXT COLLATE NOCASE, -- TapeSize.TapeSize
    Counter10MinReading INTEGER,
    Counter20MinReading INTEGER
);

CREATE TABLE Tapes (
    TapeNumber       TEXT COLLATE NOCASE NOT NULL,
    Side             INTEGER NOT NULL,
    TapeManufacturer INTEGER, -- TapeManufacturers.ID
    SideTitle        TEXT,
    DateRecorded     TEXT,
    NoiseReduction   INTEGER, -- NoiseReduction.ID
    UseSongWriter    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (TapeNumber, Side)
);

CREATE TABLE TapeTitles (
    TapeNumber      TEXT COLLATE NOCASE NOT NULL,
    Side            INTEGER NOT NULL,
    TrackNumber     INTEGER NOT NULL,
    SelectionName   TEXT COLLATE NOCASE,
    SelectionArtist TEXT COLLATE NOCASE,
    TrackTime       TEXT, -- as in CDTitles
    NewTrackTime    TEXT,
    TapeIndex       INTEGER,
    PRIMARY KEY (TapeNumber, Side, TrackNumber)
);

-- DVDs

CREATE TABLE DVDTypes (
    Type        INTEGER PRIMARY KEY,
    Description TEXT NOT NULL
);

CREATE TABLE Ratings (
    ID     INTEGER PRIMARY KEY,
    Rating TEXT NOT NULL
);

CREATE TABLE DVDs (
    UPCCode      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Title        TEXT COLLATE NOCASE,
    ArticleTitle INTEGER, -- 1 "A ", 2 "The "
    Stars        TEXT COLLATE NOCASE,
    Label        TEXT COLLATE NOCASE,
    Type         INTEGER, -- DVDTypes.Type
    Discs        INTEGER,
    Time         TEXT,
    ReleaseYear  INTEGER,
    RatingID     INTEGER, -- Ratings.ID
    WideScreen   INTEGER NOT NULL DEFAULT 0,
    [B&W]        INTEGER NOT NULL DEFAULT 0,
    PurchaseDate TEXT,
    Price        DECIMAL(14, 2),
    StoreID      INTEGER -- CDStore.ID
);

-- Viewing dates outlive their DVD.
CREATE TABLE LastViewed (
    UPCCode    TEXT COLLATE NOCASE NOT NULL,
    LastViewed TEXT NOT NULL
);
CREATE INDEX LastViewedByUPCCode ON LastViewed (UPCCode);
