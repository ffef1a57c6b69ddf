// Plain literals keep the case tables readable; the source is UTF-8, as QString reads them.
#undef QT_NO_CAST_FROM_ASCII

#include "WriterFixture.h"

#include "batch/PreservedDates.h"
#include "batch/WriterArguments.h"
#include "rules/UserMetadataLines.h"

using namespace GlobalMethodes;

namespace {

// Runs ChangeAll and AddMetadataBatch on single pictures and checks both ends of the work: the
// arguments that ExifTool is given, recorded by a fake tool, and what the real ExifTool reads back
// from the file. Options, settings and the path of the metadata set are shared state that a test
// fills in before the call. The set read for a batch is kept in the batch object, so several tests
// put a new WriterBatch in its place before they go on with another set. The sets are written by
// writeText, which closes the file on return, so they can be read straight after.
void writeText(const QString& file, const QByteArray& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

// Compares the full argument list, order included, for typed dates, the file's date and a position
// given together.
TEST_F(WriterTest, ChangeArgumentsReachExifTool)
{
    // The blank in the name shows that the path reaches the tool as one argument, without quoting.
    const QString file = picture("c/p 1.jpg");
    TestSupport::FakeToolRecording& tool = useFakeTool();
    options.SwitchChangeDates = true;
    options.TextFieldChangeToDate = "2022:12:24 18:30:00.25";
    options.SwitchChangeDatesWithFileDate = true;
    options.SwitchChangeGPS = true;
    // A decimal comma is accepted and the sign is turned into the reference: "-33,8688" is sent as
    // 33.8688 with South, while "151.2093" has no sign and becomes East.
    options.TextFieldLat = "-33,8688";
    options.TextFieldLon = "151.2093";
    // Worked out with the same helpers that give the file's date elsewhere, since the birth and
    // modification times of a new picture differ from run to run.
    const QString fileDate =
        WriterArguments::fileDateText(PreservedDates::read(file).creationOrModification());
    const WriteOutcome outcome = ChangeAll(batch, file);
    EXPECT_EQ(outcome.text(), "1");
    ASSERT_EQ(tool.calls().size(), 1);
    // AllDates is sent twice on purpose of this case, typed date first. ExifTool lets the later
    // value of a tag win, so the order decides which date is kept. The "--" ends the options, so
    // that a file name beginning with a dash is still read as a file.
    EXPECT_EQ(tool.calls().at(0),
              (QStringList{"-overwrite_original", "-AllDates=2022:12:24 18:30:00.25", "-AllDates=" + fileDate,
                           "-EXIF:GPSLongitudeRef=East", "-EXIF:GPSLongitude=151.2093\"", "-EXIF:GPSLatitudeRef=South",
                           "-EXIF:GPSLatitude=33.8688\"", "--", file}));
}

// Goes through the real ExifTool twice on one file, first with a typed date and a position, then
// with the file's own date.
TEST_F(WriterTest, ChangeWritesDatesAndPosition)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg");
    options.SwitchChangeDates = true;
    options.TextFieldChangeToDate = "2022:12:24 18:30:00";
    options.SwitchChangeGPS = true;
    // The sign and the menu both say south. They must not cancel each other out: the position
    // reads back as -33.5, not 33.5.
    options.TextFieldLat = "-33.5";
    options.TextFieldLon = "-70,25";
    options.PopupMenuLatRef = "S (south)";
    options.PopupMenuLonRef = "W (west)";
    const WriteOutcome outcome = ChangeAll(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:DateTimeOriginal"), "2022:12:24 18:30:00");
    EXPECT_EQ(tag(file, "-EXIF:ModifyDate"), "2022:12:24 18:30:00");
    EXPECT_EQ(tagNumber(file, "-GPSLatitude"), "-33.5");
    EXPECT_EQ(tagNumber(file, "-GPSLongitude"), "-70.25");
    EXPECT_EQ(tagNumber(file, "-GPSLatitudeRef"), "S");
    // The tags were rewritten, yet the modification time is still the one the picture had before.
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_TRUE(QFileInfo::exists(path("Original_p.jpg")));

    // The file's own date: the older of its birth time and its modification time.
    options = MainWindowOptions{};
    options.SwitchChangeDatesWithFileDate = true;
    // Read before the write, because rewriting the file can give it other times than those
    // ChangeAll starts from.
    const QDateTime expected = PreservedDates::read(file).creationOrModification();
    ASSERT_TRUE(ChangeAll(batch, file).written());
    EXPECT_EQ(tag(file, "-EXIF:CreateDate"), WriterArguments::fileDateText(expected));
}

// A photo copied today keeps its 2001 modification time while its birth time is today: the
// capture date it gets is 2001's, never the day of the copy.
TEST_F(WriterTest, ChangeToTheFileDateTakesTheOlderOfBirthAndModification)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("copied.jpg");
    const PreservedDates dates = PreservedDates::read(file);
    // Not every file system reports a birth time. Where there is none the check is left out, and
    // the modification time alone has to give the date below.
    if (dates.birth.isValid())
        EXPECT_GT(dates.birth, oldDate);
    EXPECT_EQ(dates.creationOrModification(), oldDate);

    options.SwitchChangeDatesWithFileDate = true;
    ASSERT_TRUE(ChangeAll(batch, file).written());
    const QString written = WriterArguments::fileDateText(oldDate);
    // AllDates is ExifTool's short name for the three tags DateTimeOriginal, CreateDate and
    // ModifyDate, so each of them is looked at.
    EXPECT_EQ(tag(file, "-EXIF:DateTimeOriginal"), written);
    EXPECT_EQ(tag(file, "-EXIF:CreateDate"), written);
    EXPECT_EQ(tag(file, "-EXIF:ModifyDate"), written);
}

// Input that is missing or wrong ends the work on a file with one message, before ExifTool is
// called and before a backup is made.
TEST_F(WriterTest, ChangeMessagesStopTheFile)
{
    const QString file = picture("p.jpg");
    TestSupport::FakeToolRecording& tool = useFakeTool();
    // The rows are: nothing chosen, a fraction of one digit, a bad longitude beside a valid date
    // and latitude, and two bad coordinates. In the last one only the latitude is told, as it is
    // checked first. In the third the valid date is not written either.
    const struct
    {
        bool date, gps;
        QString dateText, lat, lon;
        QString message;
    } cases[] = {
        {false, false, "", "", "", "First choose which metadata to change."},
        {true, false, "2022:12:24 18:30:00.2", "", "",
         "Date formats needs to be YYYY:mm:dd HH:MM:SS or YYYY:mm:dd HH:MM:SS.ss\n\nPlease make sure it has the correct "
         "format."},
        {true, true, "2022:12:24 18:30:00", "12", "05",
         "GPS Longitude value is invalid.\n\nPlease make sure it has the correct value."},
        {false, true, "", "91", "500", "GPS Latitude value is invalid.\n\nPlease make sure it has the correct value."},
    };
    for (const auto& c : cases) {
        // Messages pile up over the calls, so they are cleared for each row and the comparison
        // below can ask for exactly one.
        messages.clear();
        options.SwitchChangeDates = c.date;
        options.TextFieldChangeToDate = c.dateText;
        options.SwitchChangeGPS = c.gps;
        options.TextFieldLat = c.lat;
        options.TextFieldLon = c.lon;
        const WriteOutcome outcome = ChangeAll(batch, file);
        EXPECT_EQ(messages, QStringList{c.message});
        // The user has already been told, so the outcome is empty and does not count as failed. A
        // batch report would otherwise tell it a second time.
        EXPECT_EQ(outcome.text(), "");
        EXPECT_FALSE(outcome.failed());
    }
    // Looked at after the loop, so it covers all four rows at once.
    EXPECT_TRUE(tool.calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("Original_p.jpg")));
}

// Saving to a target folder leaves the source byte for byte as it was and puts the change into a
// new file of the same name, which also takes over the source's modification time.
TEST_F(WriterTest, ChangeIntoAnotherFolderGivesTheNewFileTheOldDates)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("own/p.jpg");
    const QByteArray before = bytes(file);
    settings.SwitchSaveToTargetFolder = true;
    SettargetFolder = folder("out");
    options.SwitchChangeGPS = true;
    options.TextFieldLat = "48.85";
    options.TextFieldLon = "2.35";
    ASSERT_TRUE(ChangeAll(batch, file).written());
    EXPECT_EQ(tagNumber(path("out/p.jpg"), "-GPSLatitude"), "48.85");
    EXPECT_EQ(modified(path("out/p.jpg")), oldDate);
    EXPECT_EQ(bytes(file), before);
}

// The same set is sent to a fake tool first, to see the arguments, and then through the real one,
// to see the file. The fake call changes nothing, so both start from the same picture.
TEST_F(WriterTest, AddMetadataFromOurOwnFileSkipsRefusedLines)
{
    REQUIRE_EXIFTOOL();
    // Two tags that the set does not name, the second being the title in another language. Both
    // have to survive the write.
    const QString file = picture("work/p.jpg", {"-EXIF:Copyright=keep", "-XMP-dc:Title-de=Titel"});
    const QString set = path("Metadata.xml");
    writeText(set, "<?xml version='1.0' encoding='UTF-8'?>\n"
                   "<EXIF:Artist<=/some/file>x</EXIF:Artist>\n"
                   "<0:Directory>sub</0:Directory>\n"
                   "<EXIF:Artist>Jane \"J\" O'Neil &amp; $(id)</EXIF:Artist>\n"
                   "<EXIF:Camera Model Name>X-T3</EXIF:Camera Model Name>\n"
                   "<XMP:Title>Ünïcode title</XMP:Title>\n");
    metadataXMLFileForAddMetadataBatch = set;

    TestSupport::FakeToolRecording& tool = useFakeTool();
    AddMetadataBatch(batch, file);
    ASSERT_EQ(tool.calls().size(), 1);
    // The value goes through as typed: in a set of this kind "&amp;" is not turned into "&", and
    // no shell ever sees "$(id)". "Camera Model Name" becomes Model, and the title goes to
    // x-default, which leaves titles in other languages alone. The separator after -sep splits the
    // values of list tags.
    EXPECT_EQ(tool.calls().at(0), (QStringList{"-overwrite_original", "-sep", ", ", "-EXIF:Artist=Jane \"J\" O'Neil &amp; $(id)",
                                               "-EXIF:Model=X-T3", "-XMP:Title-x-default=Ünïcode title", "--", file}));

    useRealExifTool();
    const WriteOutcome outcome = AddMetadataBatch(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(outcome.text(), "1");
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Jane \"J\" O'Neil &amp; $(id)");
    EXPECT_EQ(tag(file, "-EXIF:Model"), "X-T3");
    EXPECT_EQ(tag(file, "-XMP:Title"), "Ünïcode title");
    EXPECT_EQ(tag(file, "-XMP:Title-de"), "Titel"); // the title's other language stays
    EXPECT_EQ(tag(file, "-EXIF:Copyright"), "keep");
    EXPECT_TRUE(QFileInfo::exists(file)); // not moved into "sub"
    EXPECT_FALSE(QFileInfo::exists(path("work/sub")));
    // The refused lines are reported with the outcome in the order of the set, so the second
    // warning belongs to the Directory line. The outcome still counts as written.
    ASSERT_EQ(outcome.warnings.size(), 2);
    EXPECT_TRUE(outcome.warnings.at(1).contains("Directory"));
}

// A set may also be the XML that ExifTool prints with -X. Unlike the simple form, its entities are
// decoded, and its lists span several lines.
TEST_F(WriterTest, AddMetadataFromAnExifToolListingKeepsListValues)
{
    REQUIRE_EXIFTOOL();
    // The title holds "&" and "<", both of which the listing has to escape, and the two subjects
    // make it contain a list.
    const QString donor = picture("donor.jpg", {"-XMP-dc:Subject=one", "-XMP-dc:Subject=two",
                                                "-XMP-dc:Title=Fish & chips <3", "-EXIF:ExposureTime=1/100"});
    const QString listing = path("listing.xml");
    writeText(listing, TestSupport::exiftoolRead(donor, {"-X"}).toUtf8());
    // These two make sure that the listing really holds a list and an entity. If ExifTool printed
    // it otherwise, the checks below would prove nothing.
    ASSERT_TRUE(bytes(listing).contains("<rdf:Bag>"));
    ASSERT_TRUE(bytes(listing).contains("&amp;"));

    const QString file = picture("p.jpg", {"-XMP-dc:Subject=mine"});
    metadataXMLFileForAddMetadataBatch = listing;
    const WriteOutcome outcome = AddMetadataBatch(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-XMP:Title"), "Fish & chips <3");
    EXPECT_EQ(tag(file, "-EXIF:ExposureTime"), "1/100");
    EXPECT_EQ(tag(file, "-XMP:Subject"), "mine"); // the list's opening line would have deleted it
    // The listing also names the donor's own file. Taking that line over would rename the picture
    // to donor.jpg.
    EXPECT_EQ(tag(file, "-System:FileName"), "p.jpg");
}

// A set's value for a list tag is typed text: its items are what lies between the commas, and an
// empty item is none. Tags that are no lists take their value whole.
TEST_F(WriterTest, AddMetadataWritesListsItemByItemAndNoEmptyItem)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg", {"-IPTC:Keywords=old", "-EXIF:Artist=A", "-XMP:Title=T"});
    const QString set = path("Metadata.xml");
    // Items are split at a comma with or without a blank, and empty ones are dropped: "cat, dog, ,
    // fish, " gives three items and "a,b, , c" gives a, b and c. The "|" in the hierarchical
    // subject is part of its value. Artist is no list, so its empty part stays.
    writeText(set, "<?xml version='1.0' encoding='UTF-8'?>\n"
                   "<IPTC:Keywords>cat, dog, , fish, </IPTC:Keywords>\n"
                   "<XMP:Subject>a,b, , c</XMP:Subject>\n"
                   "<XMP:Hierarchical Subject>x|y, </XMP:Hierarchical Subject>\n"
                   "<EXIF:Artist>Doe, , Jane</EXIF:Artist>\n");
    metadataXMLFileForAddMetadataBatch = set;
    const QMap<QString, QString> before = TestSupport::exiftoolTags(file);
    const WriteOutcome outcome = AddMetadataBatch(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    // All tags are compared before and after, not just the four that were sent, so a change to the
    // title or any other tag would show up here. The old keyword is replaced, not added to.
    EXPECT_EQ(TestSupport::tagsText(TestSupport::tagChanges(before, TestSupport::exiftoolTags(file))),
              TestSupport::tagsText({{"IPTC:Keywords", "cat | dog | fish"},
                                     {"XMP-dc:Subject", "a | b | c"},
                                     {"XMP-lr:HierarchicalSubject", "x|y"},
                                     {"IFD0:Artist", "Doe, , Jane"}}));
}

// A set that gives no usable entry must stop the work early: no call to ExifTool, no question
// about a folder, and a single message.
TEST_F(WriterTest, AddMetadataWithoutEntriesWritesNothing)
{
    const QString a = picture("a.jpg");
    const QString b = picture("b.jpg");
    TestSupport::FakeToolRecording& tool = useFakeTool();
    // Asking is switched on so that the empty askedFrom below means something: the question would
    // come if the work got that far.
    settings.SwitchAlwaysaskfordestinationfolder = true;
    const QString noHeader = path("no-header.xml");
    writeText(noHeader, "<EXIF:Artist>x</EXIF:Artist>\n");
    const QString onlyRefused = path("refused.xml");
    // This set has a valid first line, but both entries are refused, one for renaming the file and
    // the other for a blank inside its tag name. To the user that is the same as an empty set.
    writeText(onlyRefused, "<?xml version='1.0'?>\n<System:FileName>x.jpg</System:FileName>\n<EXIF:Dir ectory>x</EXIF:Dir ectory>\n");
    // Four sets for two pictures make eight calls on one batch object, which is what the single
    // message at the end is measured against.
    for (const QString& set : {QString(), path("missing.xml"), noHeader, onlyRefused}) {
        metadataXMLFileForAddMetadataBatch = set;
        EXPECT_EQ(AddMetadataBatch(batch, a).text(), "") << set.toStdString();
        EXPECT_EQ(AddMetadataBatch(batch, b).text(), "") << set.toStdString();
    }
    EXPECT_TRUE(tool.calls().isEmpty());
    EXPECT_TRUE(askedFrom.isEmpty());
    EXPECT_EQ(messages.size(), 1); // told once per batch
}

// A shared set that names the file's own mode, owner or dates under other groups writes the
// set's tags and leaves the file's mode and modification time alone.
TEST_F(WriterTest, AddMetadataNeverChangesTheFileItself)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("mode.jpg");
    // Narrow rights are set first, so that the "rwxrwxrwx" in the set would make a visible
    // difference if it were applied.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    settings.SwitchOptionsAllwaysBackup = false;
    const QString set = path("hostile.xml");
    // Four lines aim at the file itself, each under a group name other than System. Refusing them
    // therefore has to go by the tag name, whatever group stands before it.
    writeText(set, "<?xml version='1.0'?>\n"
                   "<1System:FilePermissions>rwxrwxrwx</1System:FilePermissions>\n"
                   "<Time:FileModifyDate>2030:01:01 00:00:00</Time:FileModifyDate>\n"
                   "<0File:FileGroupID>4321</0File:FileGroupID>\n"
                   "<Other:FileUserID>1234</Other:FileUserID>\n"
                   "<EXIF:Artist>written</EXIF:Artist>\n");
    metadataXMLFileForAddMetadataBatch = set;
    const WriteOutcome outcome = AddMetadataBatch(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "written");
    // Qt reports the rights of the current user beside those of the owner. The test runs as the
    // owner, so both pairs are expected, and nothing for group or others.
    EXPECT_EQ(QFileInfo(file).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The set was made by the same process, so its owner and group serve as the expected values
    // without any fixed numbers.
    EXPECT_EQ(QFileInfo(file).groupId(), QFileInfo(set).groupId());
    EXPECT_EQ(QFileInfo(file).ownerId(), QFileInfo(set).ownerId());
    EXPECT_EQ(modified(file), oldDate);
    EXPECT_EQ(outcome.warnings.size(), 4);
}

// Names ExifTool reads as its operators or wildcards: "Artist-" deleted the rest of IFD0,
// "all-en" wrote 78 XMP tags, "FileModifyDate-" shifted the file's date by a year; and names of
// whole blocks: "XMP:XMP" emptied the file's XMP. None of them reaches ExifTool; a name with a
// language code does, as that one tag.
TEST_F(WriterTest, AddMetadataNamesThatMeanMoreThanOneTagWriteNothing)
{
    REQUIRE_EXIFTOOL();
    settings.SwitchPreserveDates = false; // a shifted date must show
    settings.SwitchOptionsAllwaysBackup = false;
    const QString file = picture("p.jpg", {"-EXIF:Artist=Ann", "-EXIF:Make=M", "-EXIF:Model=X", "-XMP:Title=T",
                                           "-IPTC:Keywords=k"});
    // Lists every tag of the three groups, duplicates included, so that an extra or a missing tag
    // shows. The lines are sorted, because a rewrite may change their order without changing a
    // value.
    const auto listing = [&] {
        QStringList lines = TestSupport::exiftoolRead(file, {"-a", "-G1", "-s", "-EXIF:all", "-XMP:all", "-IPTC:all"})
                                .split('\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    };
    const QStringList before = listing();
    const QByteArray bytesBefore = bytes(file);
    // Guards against an empty listing, which would be equal before and after whatever happened to
    // the file.
    ASSERT_TRUE(before.join('\n').contains("Artist")) << before.join('\n').toStdString();
    const QString hostile = "<?xml version='1.0' encoding='UTF-8'?>\n"
                            "<EXIF:Artist->Ann</EXIF:Artist->\n"
                            "<XMP:all-en>SPAM</XMP:all-en>\n"
                            "<XMP:All-x>SPAM</XMP:All-x>\n"
                            "<Time:FileModifyDate->1:0:0 0:0:0</Time:FileModifyDate->\n"
                            "<EXIF:Common></EXIF:Common>\n"
                            "<IPTC:Keywords-></IPTC:Keywords->\n"
                            "<XMP:XMP><x:xmpmeta/></XMP:XMP>\n"
                            "<XMP-x:XMP><x:xmpmeta/></XMP-x:XMP>\n"
                            "<EXIF:EXIF>MM</EXIF:EXIF>\n"
                            "<IPTC:IPTC>x</IPTC:IPTC>\n"
                            "<EXIF:Maker Note Canon>x</EXIF:Maker Note Canon>\n"
                            "<EXIF:Thumbnail Image>x</EXIF:Thumbnail Image>\n";
    const QString set = path("hostile.xml");
    writeText(set, hostile.toUtf8());
    metadataXMLFileForAddMetadataBatch = set;
    const WriteOutcome refused = AddMetadataBatch(batch, file);
    EXPECT_FALSE(refused.written());
    EXPECT_EQ(refused.warnings.size(), 12) << refused.warnings.join('\n').toStdString();
    for (const char* line : {"Line 8 ", "Line 9 ", "Line 10 ", "Line 11 ", "Line 12 ", "Line 13 "}) {
        EXPECT_TRUE(refused.warnings.join('\n').contains(line)) << line;
    }
    EXPECT_TRUE(refused.warnings.join('\n').contains("<XMP:XMP><x:xmpmeta/></XMP:XMP>"));
    EXPECT_EQ(listing(), before);
    // The tags could be equal in a file that was written anew, so the bytes are compared as well.
    EXPECT_EQ(bytes(file), bytesBefore);
    EXPECT_EQ(modified(file), oldDate);

    // Beside them, a tag with its language code is written, and only that tag.
    batch = WriterBatch();
    const QString mixed = path("mixed.xml");
    // The same refused lines with one good line added at the end: they must neither hold that line
    // back nor slip through along with it.
    writeText(mixed, (hostile + "<XMP:Title-de>Titel</XMP:Title-de>\n").toUtf8());
    metadataXMLFileForAddMetadataBatch = mixed;
    const WriteOutcome outcome = AddMetadataBatch(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    QStringList expected = before;
    // Written just as ExifTool lays out a line with -G1 and -s, padding included. It is appended
    // at the end, so the list has to be sorted again before the comparison.
    expected.append("[XMP-dc]        Title-de                        : Titel");
    expected.sort();
    EXPECT_EQ(listing(), expected);
}

// A set's IPTC text reads back as typed in each photo of the batch: a photo without IPTC text
// outside ASCII takes it as declared UTF-8; one whose IPTC keeps Latin text stays Latin while
// the set's text fits Latin, else it goes to UTF-8 with its own text written again, readable; a
// photo whose own text would be cut in UTF-8 is refused alone, named, and nothing of the set is
// written into it.
TEST_F(WriterTest, AddMetadataWritesIptcTextInACharacterSetEachPhotoDeclares)
{
    REQUIRE_EXIFTOOL();
    const QString fresh = picture("fresh.jpg", {"-EXIF:Artist=A"});
    const QString latin = picture("latin.jpg", {"-IPTC:Caption-Abstract=Crème brûlée", "-EXIF:Artist=A"});
    // Starts out the same as the photo before it. Two are needed because the Cyrillic set turns
    // the first one into UTF-8, and the last part has to begin with a photo that is still Latin.
    const QString western = picture("western.jpg", {"-IPTC:Caption-Abstract=Crème brûlée", "-EXIF:Artist=A"});
    // 61 letters, 65 bytes in UTF-8: Keywords holds 64 an item.
    const QString tight = picture("tight.jpg", {"-IPTC:Keywords=Crème brûlée à la vanille de Madagascar, tradition "
                                                "parisienne",
                                                "-IPTC:Keywords=Köln", "-EXIF:Artist=A"});
    const QString cyrillic = path("cyrillic.xml");
    // Latin has no letters for the By-line, so this set needs UTF-8, while its city alone would
    // fit into either.
    writeText(cyrillic, "<?xml version='1.0' encoding='UTF-8'?>\n"
                        "<IPTC:By-line>Пётр</IPTC:By-line>\n"
                        "<IPTC:City>Zürich</IPTC:City>\n"
                        "<EXIF:Artist>B</EXIF:Artist>\n");
    metadataXMLFileForAddMetadataBatch = cyrillic;

    const WriteOutcome written = AddMetadataBatch(batch, fresh);
    ASSERT_TRUE(written.written()) << written.message.toStdString();
    EXPECT_EQ(tag(fresh, "-IPTC:By-line"), "Пётр");
    EXPECT_EQ(tag(fresh, "-IPTC:City"), "Zürich");
    EXPECT_EQ(tag(fresh, "-IPTC:CodedCharacterSet"), "UTF8");
    // Reading the tags shows only what ExifTool decodes. The raw bytes show that the text is
    // really stored as UTF-8 and agrees with the declared character set.
    EXPECT_TRUE(bytes(fresh).contains(QString("Пётр").toUtf8()));
    EXPECT_TRUE(bytes(fresh).contains(QString("Zürich").toUtf8()));

    const QMap<QString, QString> before = TestSupport::exiftoolTags(latin);
    const WriteOutcome converted = AddMetadataBatch(batch, latin);
    ASSERT_TRUE(converted.written()) << converted.message.toStdString();
    // The caption is not among the changes although its bytes are: it was written again in UTF-8
    // and reads the same. The version tag belongs to the IPTC record that holds the character set.
    EXPECT_EQ(TestSupport::tagsText(TestSupport::tagChanges(before, TestSupport::exiftoolTags(latin))),
              TestSupport::tagsText({{"IPTC:By-line", "Пётр"},
                                     {"IPTC:City", "Zürich"},
                                     {"IFD0:Artist", "B"},
                                     {"IPTC:CodedCharacterSet", "UTF8"},
                                     {"IPTC:EnvelopeRecordVersion", "4"}}));
    EXPECT_EQ(tag(latin, "-IPTC:Caption-Abstract"), "Crème brûlée");
    EXPECT_TRUE(bytes(latin).contains(QString("Crème brûlée").toUtf8()));
    // No Latin bytes of the caption may remain, since they would be unreadable under the new
    // declaration.
    EXPECT_FALSE(bytes(latin).contains(QString("Crème brûlée").toLatin1()));
    EXPECT_TRUE(bytes(latin).contains(QString("Пётр").toUtf8()));

    const QByteArray tightBefore = bytes(tight);
    const WriteOutcome refused = AddMetadataBatch(batch, tight);
    EXPECT_TRUE(refused.failed());
    // The message has to say which tag is in the way, which character set is needed and what would
    // happen to the text.
    for (const char* named : {"Keywords", "UTF-8", "cut"})
        EXPECT_TRUE(refused.message.contains(named)) << named << ": " << refused.message.toStdString();
    EXPECT_EQ(bytes(tight), tightBefore);

    // Text that Latin holds goes into the Latin photo as the photo's other text is.
    batch = WriterBatch();
    const QString westernSet = path("western.xml");
    writeText(westernSet, "<?xml version='1.0' encoding='UTF-8'?>\n<IPTC:City>Zürich</IPTC:City>\n");
    metadataXMLFileForAddMetadataBatch = westernSet;
    const WriteOutcome kept = AddMetadataBatch(batch, western);
    ASSERT_TRUE(kept.written()) << kept.message.toStdString();
    EXPECT_EQ(tag(western, "-IPTC:City"), "Zürich");
    EXPECT_EQ(tag(western, "-IPTC:Caption-Abstract"), "Crème brûlée");
    // Still no declared character set: declaring UTF-8 here would make the caption, which stays in
    // Latin bytes, unreadable.
    EXPECT_EQ(tag(western, "-IPTC:CodedCharacterSet"), "");
    // In Latin the "ü" is one byte, in UTF-8 it would be two, so this finds the city only if it
    // was stored like the caption.
    EXPECT_TRUE(bytes(western).contains(QString("Zürich").toLatin1()));
    EXPECT_EQ(tag(western, "-EXIF:Artist"), "A");
}

// A set with carriage returns alone for line ends is read line by line; a line that is not
// UTF-8, or whose value holds a NUL, is named and not written, the rest is.
TEST_F(WriterTest, AddMetadataFromSetsWithOtherLineEndsOrBytes)
{
    REQUIRE_EXIFTOOL();
    const QString file = picture("p.jpg", {"-EXIF:Copyright=keep"});
    const QString crOnly = path("cr.xml");
    // With no line feed in it, the file would count as one long line if only "\n" ended a line,
    // and neither entry would be found.
    writeText(crOnly, "<?xml version='1.0' encoding='UTF-8'?>\r<EXIF:Artist>Ann</EXIF:Artist>\r<XMP:Title>T</XMP:Title>\r");
    metadataXMLFileForAddMetadataBatch = crOnly;
    WriteOutcome outcome = AddMetadataBatch(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Ann");
    EXPECT_EQ(tag(file, "-XMP:Title"), "T");

    batch = WriterBatch();
    const QString odd = path("odd.xml");
    // Plain bytes, as a QString could not hold the broken UTF-8. The literal is split after \xe9
    // because the following "e" would otherwise be read as another hex digit.
    static const char body[] = "<?xml version='1.0' encoding='UTF-8'?>\n"
                               "<EXIF:Artist>Ren\xe9" "e</EXIF:Artist>\n"
                               "<XMP:Title>cut\0here</XMP:Title>\n"
                               "<XMP:Label>caf\xc3\xa9</XMP:Label>\n";
    // The length is given because the text holds a NUL, at which a length taken from the pointer
    // would stop. One is taken off for the NUL that ends the literal.
    writeText(odd, QByteArray(body, sizeof(body) - 1));
    metadataXMLFileForAddMetadataBatch = odd;
    outcome = AddMetadataBatch(batch, file);
    ASSERT_TRUE(outcome.written()) << outcome.message.toStdString();
    EXPECT_EQ(tag(file, "-XMP:Label"), "café");
    // Artist and title still have the values of the first set: a refused line leaves the tag as it
    // was and does not empty it.
    EXPECT_EQ(tag(file, "-EXIF:Artist"), "Ann");
    EXPECT_EQ(tag(file, "-XMP:Title"), "T");
    ASSERT_EQ(outcome.warnings.size(), 2) << outcome.warnings.join('\n').toStdString();
    EXPECT_TRUE(outcome.warnings.at(0).contains("Line 2") && outcome.warnings.at(0).contains("UTF-8"));
    EXPECT_TRUE(outcome.warnings.at(1).contains("Line 3") && outcome.warnings.at(1).contains("NUL"));
}

// A file far larger than any set is refused before it is read, once per batch, with its size.
TEST_F(WriterTest, AddMetadataRefusesAFileLargerThanAnySet)
{
    const QString file = picture("p.jpg");
    const QString huge = path("huge.xml");
    QByteArray text = "<?xml version='1.0' encoding='UTF-8'?>\n";
    // Each round adds 1000 lines of 29 bytes, so the text ends at most 29000 bytes above the
    // limit. The entries are valid ones, which leaves the size as the reason to refuse the file.
    while (text.size() <= UserMetadataLines::MaxFileBytes)
        text += QByteArray("<EXIF:Artist>x</EXIF:Artist>\n").repeated(1000);
    writeText(huge, text);
    metadataXMLFileForAddMetadataBatch = huge;
    TestSupport::FakeToolRecording& tool = useFakeTool();
    EXPECT_FALSE(AddMetadataBatch(batch, file).written());
    // The second call on the same batch is refused too, but in silence: only one message is
    // expected for both.
    EXPECT_FALSE(AddMetadataBatch(batch, file).written());
    EXPECT_TRUE(tool.calls().isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).startsWith("The metadata file is too large.")) << messages.at(0).toStdString();
    EXPECT_TRUE(messages.at(0).contains("huge.xml"));
}

// The set is read at the first file of a batch and kept for the rest of it.
TEST_F(WriterTest, AddMetadataReadsTheSetOncePerBatch)
{
    REQUIRE_EXIFTOOL();
    const QString a = picture("a.jpg");
    const QString b = picture("b.jpg");
    const QString set = path("set.xml");
    writeText(set, "<?xml version='1.0'?>\n<EXIF:Artist>first</EXIF:Artist>\n");
    metadataXMLFileForAddMetadataBatch = set;
    ASSERT_TRUE(AddMetadataBatch(batch, a).written());
    // The set is changed between two files of one batch. The second file still gets "first", so a
    // batch cannot end up with photos written from two versions of a set.
    writeText(set, "<?xml version='1.0'?>\n<EXIF:Artist>second</EXIF:Artist>\n");
    ASSERT_TRUE(AddMetadataBatch(batch, b).written());
    EXPECT_EQ(tag(b, "-EXIF:Artist"), "first");

    // A new batch object starts without a kept set, so the file is read again and now gives
    // "second".
    batch = WriterBatch();
    ASSERT_TRUE(AddMetadataBatch(batch, b).written());
    EXPECT_EQ(tag(b, "-EXIF:Artist"), "second");
}
