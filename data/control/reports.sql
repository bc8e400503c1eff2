-- The reports that each window's menu offers. The numbers are those of
-- src/main/reports/designs/ReportNumber.h. No report reads the dates, so none shows a calendar.
INSERT INTO Reports (ReportForm, ReportNumber, ReportName) VALUES
    ('MainMenu', 1, 'CD Play List'),
    ('MainMenu', 2, 'CDs by Type'),
    ('MainMenu', 3, 'Cassette Tape Liner'),
    ('MainMenu', 4, 'CD Tray Liner'),
    ('MainMenu', 5, 'CD Cover'),
    ('MainMenu', 7, 'CDs by Title'),

    ('frmDVDFile', 6, 'DVD List'),
    ('frmDVDFile', 8, 'DVD Cover'),

    ('frmCreateTape', 3, 'Cassette Tape Liner'),

    ('frmCreateCD', 1, 'CD Play List'),
    ('frmCreateCD', 2, 'CDs by Type'),
    ('frmCreateCD', 7, 'CDs by Title'),

    ('frmMP3Directories', 1, 'CD Play List'),
    ('frmMP3Directories', 4, 'CD Tray Liner'),
    ('frmMP3Directories', 5, 'CD Cover');
