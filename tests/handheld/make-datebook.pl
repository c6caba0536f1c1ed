# Writes a handheld calendar database (DatebookDB.pdb) with Palm::Datebook, a writer we did not
# write (Debian's libpalm-perl), from a readable description, so that our decoding is checked
# against another implementation of the format. The description is a JSON array of entries:
#
#   {"date": "15.03.2000",                 required, dd.mm.yyyy
#    "start": "09:00", "end": "10:30",     both left out: an entry without time
#    "description": "Arzt\nZweite Zeile", "note": "...",
#    "private": true, "alarm": [10, 0],    advance and unit (0 minutes, 1 hours, 2 days)
#    "repeat": {"type": "daily" | "weekly" | "monthly-weekday" | "monthly-date" | "yearly",
#               "end": "20.03.2000",       left out: no end
#               "frequency": 2,            left out: 1
#               "days": ["Mon", "Wed"],    weekly
#               "week": 4, "weekday": "Fri",   monthly by weekday; week 4 is the last
#               "start_of_week": 1},       weekly; left out: 0, Sunday
#    "exceptions": ["08.03.2000"]}
#
# usage: perl make-datebook.pl DESCRIPTION.json OUT.pdb
use strict;
use warnings;
use JSON::PP;
use Palm::PDB;
use Palm::Datebook;

@ARGV == 2 or die "usage: perl make-datebook.pl DESCRIPTION.json OUT.pdb\n";
my ($descriptionPath, $outPath) = @ARGV;

open my $in, '<:raw', $descriptionPath or die "cannot read $descriptionPath: $!\n";
my $entries = JSON::PP->new->latin1->decode(do { local $/; <$in> });
close $in;

my %weekdays = (Sun => 0, Mon => 1, Tue => 2, Wed => 3, Thu => 4, Fri => 5, Sat => 6);
my %repeatTypes = (daily => 1, weekly => 2, 'monthly-weekday' => 3, 'monthly-date' => 4, yearly => 5);

sub dateFields {
    my ($text) = @_;
    $text =~ /^(\d\d)\.(\d\d)\.(\d\d\d\d)$/ or die "not a date dd.mm.yyyy: $text\n";
    return ($1 + 0, $2 + 0, $3 + 0);
}

sub weekday {
    my ($name) = @_;
    defined $weekdays{$name} or die "not a weekday (Sun ... Sat): $name\n";
    return $weekdays{$name};
}

sub timeFields {
    my ($text) = @_;
    $text =~ /^(\d\d):(\d\d)$/ or die "not a time hh:mm: $text\n";
    return ($1 + 0, $2 + 0);
}

sub repeatOf {
    my ($description) = @_;
    my $type = $repeatTypes{$description->{type}} or die "unknown repeat type $description->{type}\n";
    my %repeat = (type => $type, frequency => $description->{frequency} // 1, unknown => 0,
        start_of_week => $description->{start_of_week} // 0);
    if (defined $description->{end}) {
        @repeat{qw(end_day end_month end_year)} = dateFields($description->{end});
    }
    if ($type == 2) {
        my @days = (0) x 7;
        $days[weekday($_)] = 1 for @{$description->{days} || []};
        $repeat{repeat_days} = \@days;
    } elsif ($type == 3) {
        $repeat{weeknum} = $description->{week};
        $repeat{daynum} = weekday($description->{weekday});
    }
    return \%repeat;
}

my $pdb = Palm::Datebook->new;
for my $entry (@$entries) {
    my $record = $pdb->new_Record;
    @$record{qw(day month year)} = dateFields($entry->{date});
    if (defined $entry->{start}) {
        @$record{qw(start_hour start_minute)} = timeFields($entry->{start});
        @$record{qw(end_hour end_minute)} = timeFields($entry->{end});
    }
    $record->{alarm} = $entry->{alarm} ? {advance => $entry->{alarm}[0], unit => $entry->{alarm}[1]} : undef;
    $record->{repeat} = repeatOf($entry->{repeat}) if $entry->{repeat};
    $record->{exceptions} = [map { [dateFields($_)] } @{$entry->{exceptions} || []}];
    $record->{description} = $entry->{description} // "";
    $record->{note} = $entry->{note};
    $record->{other_flags} = 0;
    $record->{attributes}{Secret} = 1 if $entry->{private};
    $pdb->append_Record($record);
}
$pdb->Write($outPath);
