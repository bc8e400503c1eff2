-- The catalogue on a MariaDB or MySQL server; ../catalogue/1-tables.sql says what the columns hold.
-- scripts/export-catalogue puts this in front of a catalogue file's rows.

-- Case is ignored and accents are not, where the server is new enough to tell them apart.
ALTER DATABASE COLLATE utf8mb4_unicode_520_ci;
/*M!101002 ALTER DATABASE COLLATE utf8mb4_uca1400_nopad_as_ci */;
/*!80011 ALTER DATABASE COLLATE utf8mb4_0900_as_ci */;

SET default_storage_engine = InnoDB;

CREATE TABLE INIFile (
    ProgramName  VARCHAR(255) NOT NULL PRIMARY KEY,
    UserName     VARCHAR(255),
    Company      VARCHAR(255),
    Version      VARCHAR(255),
    QuillmendDir TEXT,
    FYStartMonth INTEGER
);

CREATE TABLE AppliedUpdates (
    Version VARCHAR(255) NOT NULL PRIMARY KEY
);

-- Albums

CREATE TABLE CDType (
    Type        INTEGER AUTO_INCREMENT PRIMARY KEY,
    Description VARCHAR(255) NOT NULL,
    IsInactive  INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE CDStore (
    ID          INTEGER AUTO_INCREMENT PRIMARY KEY,
    Description VARCHAR(255) NOT NULL
);

CREATE TABLE CDSpar (
    ID          INTEGER AUTO_INCREMENT PRIMARY KEY,
    `SPAR Code` VARCHAR(255) NOT NULL
);

CREATE TABLE UPCCodes (
    MFGCode      VARCHAR(255) NOT NULL PRIMARY KEY,
    Manufacturer VARCHAR(500)
);

CREATE TABLE Platterbook (
    CDNumber          VARCHAR(255) NOT NULL PRIMARY KEY,
    UPCCode           VARCHAR(255),
    Label             VARCHAR(500),
    ArticleTitle      INTEGER,
    Title             VARCHAR(500),
    `#Disks`          INTEGER,
    ReleaseDate       VARCHAR(255),
    Conductor         VARCHAR(500),
    `Artist/Composer` VARCHAR(500),
    SPAR              INTEGER,
    Type              INTEGER,
    MP3File           INTEGER NOT NULL DEFAULT 0,
    DiskID            VARCHAR(255)
);
CREATE INDEX PlatterbookByUPCCode ON Platterbook (UPCCode);
CREATE INDEX PlatterbookByType ON Platterbook (Type);

CREATE TABLE CDTitles (
    CDNumber        VARCHAR(255) NOT NULL,
    UPCCode         VARCHAR(255),
    DiscNumber      INTEGER NOT NULL,
    TrackNumber     INTEGER NOT NULL,
    SelectionName   VARCHAR(500),
    SelectionArtist VARCHAR(500),
    TrackTime       TIME,
    NewTrackTime    VARCHAR(255),
    PRIMARY KEY (CDNumber, DiscNumber, TrackNumber),
    FOREIGN KEY (CDNumber) REFERENCES Platterbook (CDNumber) ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE INDEX CDTitlesByArtist ON CDTitles (SelectionArtist);

CREATE TABLE MyCDs (
    CDNumber     VARCHAR(255) NOT NULL PRIMARY KEY,
    UPCCode      VARCHAR(255),
    PurchaseDate DATE,
    Price        DECIMAL(14, 2),
    StoreID      INTEGER,
    Review       MEDIUMTEXT,
    FOREIGN KEY (CDNumber) REFERENCES Platterbook (CDNumber) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE MP3Directories (
    CDNumber     VARCHAR(255) NOT NULL,
    DiscNo       INTEGER NOT NULL,
    MP3Directory TEXT,
    PRIMARY KEY (CDNumber, DiscNo),
    FOREIGN KEY (CDNumber) REFERENCES Platterbook (CDNumber) ON DELETE CASCADE ON UPDATE CASCADE
);

-- Vinyl records

CREATE TABLE `LP's` (
    LPNumber          VARCHAR(255) NOT NULL PRIMARY KEY,
    Title             VARCHAR(500),
    `Artist/Composer` VARCHAR(500),
    Label             VARCHAR(500),
    `#Disks`          INTEGER,
    Conductor         VARCHAR(500),
    Type              INTEGER,
    ReleaseDate       VARCHAR(255),
    OnCD              INTEGER NOT NULL DEFAULT 0,
    Mono              INTEGER NOT NULL DEFAULT 0,
    CDNumber          VARCHAR(255)
);

CREATE TABLE LPTitles (
    RecordNumber    VARCHAR(255) NOT NULL,
    Disc            INTEGER NOT NULL DEFAULT 1,
    Side            INTEGER NOT NULL,
    TrackNumber     INTEGER NOT NULL,
    SelectionName   VARCHAR(500),
    TrackTime       TIME,
    SelectionArtist VARCHAR(500),
    PRIMARY KEY (RecordNumber, Disc, Side, TrackNumber),
    FOREIGN KEY (RecordNumber) REFERENCES `LP's` (LPNumber) ON DELETE CASCADE ON UPDATE CASCADE
);

-- Cassettes

CREATE TABLE NoiseReduction (
    ID     INTEGER AUTO_INCREMENT PRIMARY KEY,
    Method VARCHAR(255) NOT NULL
);

CREATE TABLE TapeSize (
    TapeSize    VARCHAR(255) NOT NULL PRIMARY KEY,
    MinutesSide DOUBLE
);

CREATE TABLE TapeManufacturers (
    ID                  INTEGER AUTO_INCREMENT PRIMARY KEY,
    Manufacturer        VARCHAR(500),
    TapeSize            VARCHAR(255),
    Counter10MinReading INTEGER,
    Counter20MinReading INTEGER
);

CREATE TABLE Tapes (
    TapeNumber       VARCHAR(255) NOT NULL,
    Side             INTEGER NOT NULL,
    TapeManufacturer INTEGER,
    SideTitle        VARCHAR(500),
    DateRecorded     DATE,
    NoiseReduction   INTEGER,
    UseSongWriter    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (TapeNumber, Side)
);

CREATE TABLE TapeTitles (
    TapeNumber      VARCHAR(255) NOT NULL,
    Side            INTEGER NOT NULL,
    TrackNumber     INTEGER NOT NULL,
    SelectionName   VARCHAR(500),
    SelectionArtist VARCHAR(500),
    TrackTime       TIME,
    NewTrackTime    VARCHAR(255),
    TapeIndex       INTEGER,
    PRIMARY KEY (TapeNumber, Side, TrackNumber)
);

-- DVDs

CREATE TABLE DVDTypes (
    Type        INTEGER AUTO_INCREMENT PRIMARY KEY,
    Description VARCHAR(255) NOT NULL
);

CREATE TABLE Ratings (
    ID     INTEGER AUTO_INCREMENT PRIMARY KEY,
    Rating VARCHAR(255) NOT NULL
);

CREATE TABLE DVDs (
    UPCCode      VARCHAR(255) NOT NULL PRIMARY KEY,
    Title        VARCHAR(500),
    ArticleTitle INTEGER,
    Stars        VARCHAR(500),
    Label        VARCHAR(500),
    Type         INTEGER,
    Discs        INTEGER,
    Time         TIME,
    ReleaseYear  INTEGER,
    RatingID     INTEGER,
    WideScreen   INTEGER NOT NULL DEFAULT 0,
    `B&W`        INTEGER NOT NULL DEFAULT 0,
    PurchaseDate DATE,
    Price        DECIMAL(14, 2),
    StoreID      INTEGER
);

CREATE TABLE LastViewed (
    UPCCode    VARCHAR(255) NOT NULL,
    LastViewed DATE NOT NULL
);
CREATE INDEX LastViewedByUPCCode ON LastViewed (UPCCode);
