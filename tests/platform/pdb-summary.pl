# Prints what Palm::PDB, a reader written apart from ours, sees in a database file: the header,
# every record and the standard category block. PdbPerlInteropTest compares the output.
use strict;
use warnings;
use Palm::PDB;
# Registers itself for every type and creator, so the application-info block is parsed as the
# standard category block and records stay raw bytes.
use Palm::StdAppInfo;

@ARGV == 1 or die "usage: perl pdb-summary.pl FILE.pdb\n";
my $pdb = Palm::PDB->new;
$pdb->Load($ARGV[0]) or die "cannot load $ARGV[0]\n";

my @databaseFlags = grep { $pdb->{attributes}{$_} }
    qw(ReadOnly AppInfoDirty Backup OKToInstallNewer ResetAfterInstall CopyPrevention Hidden);
print "name $pdb->{name}\n";
print "type $pdb->{type}\n";
print "creator $pdb->{creator}\n";
print "version $pdb->{version}\n";
print "attributes @databaseFlags\n";
# A database without records or without an application-info block has neither key.
my $records = $pdb->{records} || [];
print "records ", scalar @$records, "\n";
for my $record (@$records) {
    my @flags = grep { $record->{attributes}{$_} } qw(Delete Dirty Busy Secret);
    # Palm::PDB leaves the category out of deleted and busy records.
    my $category = defined $record->{category} ? $record->{category} : "none";
    printf "record id 0x%06X category %s attributes %s data %s\n", $record->{id}, $category,
        "@flags", unpack("H*", $record->{data});
}
my $categories = $pdb->{appinfo}{categories} || [];
for my $index (0 .. $#$categories) {
    my $category = $categories->[$index];
    print "category $index id $category->{id} renamed $category->{renamed} label $category->{name}\n";
}
