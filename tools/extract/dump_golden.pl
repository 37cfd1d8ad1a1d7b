#!/usr/bin/perl
# Writes the golden dump of the item catalogue and the predefined unique items, read straight
# from the design text, for tests/character/fixtures/items_dump.txt. Not part of the build.
#
#   tools/extract/dump_golden.pl DESIGN_TEXT.md > tests/character/fixtures/items_dump.txt
#
# This is a second reading of the lists, written apart from gen_item_tables.py: it applies the
# fill rules itself (defaults, tool damage, catalogue values, unique entries) and takes the
# shared description lines from their "is line 2 of" sentences rather than from the
# per-item references. A "~" before a description line marks a line that is translated.
use strict;
use warnings;

my $file = shift or die "usage: $0 DESIGN_TEXT.md\n";
open(my $fh, '<', $file) or die "$file: $!\n";
my @all = <$fh>;
close $fh;
chomp @all;

# The lines under the heading that ends with ": " and the title, up to the next heading.
sub part_lines {
  my ($title) = @_;
  my ($in, @out) = (0);
  for (@all) {
    if (/^# /) { $in = /: \Q$title\E$/ ? 1 : 0; next; }
    push @out, $_ if $in;
  }
  die "no heading $title\n" unless @out;
  return @out;
}

my @cat = part_lines('Item catalogue');
my @uni = part_lines('Unique items');

# Entries: id -> hash of fields.
my %e;
sub entry { my $id = shift; $e{$id} //= { name => '', d1 => '', d2 => '', dmg => 0, w => 0,
                                          arm => 0, price => 0, p => 0, f => 0, m => 0, i => 0 }; }

# Fill rules 1 to 4.
for my $id (0 .. 3100) { my $x = entry($id); $x->{dmg} = 1; $x->{w} = 1; $x->{price} = 10; }
$e{$_}{price} = 20 for 170 .. 189;
$e{$_}{w} = 2 for 2000 .. 3100;
my %tooldmg = (2001 => 2, 2002 => 3, 2011 => 2, 2012 => 3, 2021 => 2, 2022 => 3,
               2031 => 4, 2032 => 5, 2033 => 6, 2034 => 7, 2035 => 8);
$e{$_}{dmg} = $tooldmg{$_} for keys %tooldmg;

# The three "id "name" price" lists, each with its fixed damage and weight.
my %listweight = ('Blocks, furniture' => 1, 'Materials, pick-ups' => 1, 'Spell scrolls' => 2);
my %catalogued;
for (my $k = 0; $k < @cat; $k++) {
  for my $lead (keys %listweight) {
    next unless index($cat[$k], $lead) == 0;
    my $j = $k + 1;
    $j++ while $cat[$j] =~ /^\s*$/;
    my $list = $cat[$j];
    $list =~ s/\.\s*$//;
    for my $item (split /; /, $list) {
      $item =~ /^(\d+)(?:-(\d+))? "(.*)" (-?\d+)$/ or die "bad list item: $item\n";
      my ($lo, $hi, $name, $price) = ($1, $2 // $1, $3, $4);
      for my $id ($lo .. $hi) {
        my $x = entry($id);
        @$x{qw(name dmg w arm price p)} = ($name, 1, $listweight{$lead}, 0, $price, 0);
        $catalogued{$id} = 1;
      }
    }
  }
}

# The tools, weapons and armour table.
for (@cat) {
  next unless /^\|\s*(\d{4})\s*\|\s*"([^"]*)"\s*\|(.*)\|\s*$/;
  my ($id, $name) = ($1, $2);
  my @v = map { s/^\s+|\s+$//gr } split /\|/, $3;
  die "bad row: $_\n" unless @v == 5;
  my $x = entry($id);
  @$x{qw(name dmg w arm price p)} = ($name, @v);
  $catalogued{$id} = 1;
}

# Catalogued items without lines get two empty lines.
for my $id (keys %catalogued) { $e{$id}{d1} = ''; $e{$id}{d2} = ''; }

sub expand_ids {
  my ($s) = @_;
  $s =~ s/ and /, /g;
  $s =~ s/ to /-/g;
  my @ids;
  for my $part (split /,\s*/, $s) {
    $part =~ s/^\s+|\s+$//g;
    next if $part eq '';
    if ($part =~ /^(\d+)-(\d+)$/) { push @ids, $1 .. $2; }
    elsif ($part =~ /^\d+$/) { push @ids, $part; }
    else { die "bad id list: $s\n"; }
  }
  return @ids;
}

# Shared second lines, with the ids they belong to.
my (%shared_text, %shared_second);
for (@cat) {
  next unless /^- (\w+) line( \(T\))?: "([^"]*)" is line 2 (.*)\.$/;
  my ($key, $t, $text, $rest) = ($1, defined $2, $3, $4);
  $shared_text{$key} = $text;
  # "of 1017 and 1018, and line 2 (T) of 1019 and 1020" or "of 12, 13, 14, 19, 20 and 21"
  for my $clause (split /, and line 2/, $rest) {
    my $ct = $t || ($clause =~ /^\s*\(T\)/);
    $clause =~ s/^\s*(\(T\))?\s*of //;
    $shared_second{$_} = [$text, $ct] for expand_ids($clause);
  }
}

# Per-item lines.
my $by_item = 0;
for (@cat) {
  if (/^Lines by item/) { $by_item = 1; next; }
  last if $by_item && /^\*\*/;
  next unless $by_item && /^- ([\d ,\-and]+): (.*)$/;
  my ($idspec, $rest) = ($1, $2);
  my @ids = expand_ids($idspec);
  $rest =~ s/ \(line 1 is exactly[^)]*\)$//;
  my $empty2 = ($rest =~ s/ \(line 2 empty\)$//);
  my @parts;
  while ($rest ne '') {
    $rest =~ s/^ \/ //;
    if ($rest =~ s/^(\(T\) )?"([^"]*)"//) { push @parts, [$2, defined $1 ? 1 : 0]; }
    elsif ($rest =~ s/^(\w+) line( \(T\))?//) { push @parts, ['@' . $1, 0]; }
    else { die "cannot read: $rest\n"; }
  }
  push @parts, ['', 0] if $empty2;
  die "two lines expected for $idspec\n" unless @parts == 2;
  for my $id (@ids) {
    my @l = @parts;
    for my $n (0, 1) {
      next unless $l[$n][0] =~ /^@(\w+)$/;
      my $sh = $shared_second{$id} or die "id $id names the $1 line but is not in its list\n";
      die "id $id: $1 line differs\n" unless $sh->[0] eq $shared_text{$1};
      $l[$n] = $sh;
    }
    my $x = entry($id);
    $x->{d1} = ($l[0][1] ? '~' : '') . $l[0][0];
    $x->{d2} = ($l[1][1] ? '~' : '') . $l[1][0];
  }
}
# Every id a shared line claims must have it as its second line.
for my $id (keys %shared_second) {
  my $want = ($shared_second{$id}[1] ? '~' : '') . $shared_second{$id}[0];
  die "id $id: second line is not its shared line\n" unless $e{$id}{d2} eq $want;
}

# Predefined unique items and their catalogue entries.
my @bonus = ('additional damage', 'fire damage', 'magic damage', 'magic', 'armour', 'lighting',
             'mining', 'climbing', 'energy', 'mana', 'endurance', 'running', 'oxygen',
             'energy restore', 'mana restore', 'endurance restore');
my %bonus_at = map { $bonus[$_] => $_ } 0 .. $#bonus;
my @records;
for (@uni) {
  next unless /^\|\s*(\d+)\s*\|\s*"([^"]*)"\s*\|(.*)\|\s*$/;
  my ($i, $name) = ($1, $2);
  my @c = map { s/^\s+|\s+$//gr } split /\|/, $3;
  next unless @c == 6;
  my ($base, $bon, $w, $arm, $price, $req) = @c;
  my @b = (0) x 16;
  my ($holy, $cursed) = (0, 0);
  for my $t (split /,\s*/, $bon) {
    if ($t eq 'holy look') { $holy = 1; }
    elsif ($t eq 'cursed look') { $cursed = 1; }
    elsif ($t =~ /^(.+) (\d+)$/ && exists $bonus_at{$1}) { $b[$bonus_at{$1}] = $2; }
    else { die "bad bonus: $t\n"; }
  }
  my $short = substr($name, 0, 30);
  $records[$i] = "unique $i|$short|" . (4000 + $i) . "|$base|" . join(',', @b) . "|$holy|$cursed";
  my $x = entry(4000 + $i);
  @$x{qw(name w arm price)} = ($short, $w, $arm, $price);
  if ($req ne '-') {
    for my $r (split /,\s*/, $req) {
      my ($k, $v) = split / /, $r;
      my %key = (Power => 'p', Fighting => 'f', Magic => 'm', Intelligence => 'i');
      die "bad requirement: $r\n" unless $key{$k};
      $x->{$key{$k}} = $v;
    }
  }
}
die "expected 95 unique items\n" unless @records == 95 && !grep { !defined } @records;
for (@uni) {
  next unless /Catalogue entry 4002 \("Excalibur"\) also gets the description lines "([^"]*)" and "([^"]*)"/;
  $e{4002}{d1} = "~$1";
  $e{4002}{d2} = "~$2";
}
die "no Excalibur lines\n" unless $e{4002}{d1};

for my $id (sort { $a <=> $b } keys %e) {
  my $x = $e{$id};
  my $name = substr($x->{name}, 0, 40);
  my ($d1, $d2) = map { my $t = $_; my $m = ($t =~ s/^~//) ? '~' : ''; $m . substr($t, 0, 150) }
                  ($x->{d1}, $x->{d2});
  print "item $id|$name|$d1|$d2|" . join('|', @$x{qw(dmg w arm price p f m i)}) . "\n";
}
print "$_\n" for @records;
