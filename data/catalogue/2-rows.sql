-- The rows that every new catalogue starts with, on a server as in a file.

INSERT INTO INIFile (ProgramName, Version, QuillmendDir, FYStartMonth)
VALUES ('Platterbooks', '@VERSION@', '', 1);

-- A genre from the CD database matches the first category that begins with it.
INSERT INTO CDType (Type, Description, IsInactive) VALUES
    (1, 'Blues', 0), (2, 'Classical', 0), (3, 'Country', 0), (4, 'Folk', 0), (5, 'Jazz', 0),
    (6, 'Miscellaneous', 0), (7, 'NewAge', 0), (8, 'Reggae', 0), (9, 'Rock', 0), (10, 'Soundtrack', 0),
    (11, 'Pop', 0), (12, 'Opera', 0), (13, 'Electronic', 0), (14, 'Soul', 0), (15, 'Hip-Hop', 0),
    (16, 'Metal', 0), (17, 'World', 0), (18, 'Holiday', 0), (19, 'Spoken Word', 0);

-- An album made from an LP gets the first.
INSERT INTO CDSpar VALUES (1, 'AAD'), (2, 'ADD'), (3, 'DDD'), (4, 'DAD');

INSERT INTO CDStore (ID, Description) VALUES
    (1, 'Record Shop'), (2, 'Online'), (3, 'Music Club'), (4, 'Second Hand'), (5, 'Gift'),
    (6, 'Department Store'), (7, 'Concert');

INSERT INTO DVDTypes (Type, Description) VALUES
    (1, 'Action'), (2, 'Animation'), (3, 'Comedy'), (4, 'Concert'), (5, 'Documentary'), (6, 'Drama'),
    (7, 'Family'), (8, 'Horror'), (9, 'Musical'), (10, 'Science Fiction'), (11, 'Television'),
    (12, 'Thriller'), (13, 'Western');

INSERT INTO Ratings (ID, Rating) VALUES (1, 'G'), (2, 'PG'), (3, 'PG-13'), (4, 'R'), (5, 'NC-17'), (6, 'Unrated');

INSERT INTO NoiseReduction (ID, Method) VALUES (1, 'None'), (2, 'Type B'), (3, 'Type C'), (4, 'Type S');

INSERT INTO TapeSize (TapeSize, MinutesSide) VALUES ('C46', 23), ('C60', 30), ('C90', 45), ('C100', 50), ('C120', 60);

INSERT INTO TapeManufacturers (ID, Manufacturer, TapeSize, Counter10MinReading, Counter20MinReading) VALUES
    (1, 'Ferric 90', 'C90', 300, 550), (2, 'Chrome 90', 'C90', 290, 535), (3, 'Ferric 60', 'C60', 280, 500),
    (4, 'Chrome 100', 'C100', 305, 562), (5, 'Ferric 120', 'C120', 312, 582);

-- Blank tapes, a row for each side.
INSERT INTO Tapes (TapeNumber, Side, TapeManufacturer) VALUES
    ('T001', 1, 1), ('T001', 2, 1), ('T002', 1, 1), ('T002', 2, 1), ('T003', 1, 2), ('T003', 2, 2),
    ('T004', 1, 3), ('T004', 2, 3), ('T005', 1, 5), ('T005', 2, 5);
