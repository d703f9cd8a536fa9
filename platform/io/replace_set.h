#pragma once
// Several temporary files put in their targets' places as one. After a failed step, or a kill of the writer at any
// moment, the targets hold all their old files or all the new ones, at the latest once the set's journal has been
// finished (Finish), which every later writer of the same targets does before it touches them.
//
// The commit keeps each existing target under a second name first (a hard link, named as a temporary file of that
// target), then writes the journal: a small text file that names each temporary file, its target and the kept
// file, put in place whole by a rename. Then the temporary files are renamed over their targets in order, the
// journal is removed and the kept files last. A rename that fails puts the kept files back and removes the new
// targets that had no old file, and the commit raises. Finishing the journal of a killed writer renames the
// temporary files that are still there (the journal is only written once all of them are complete); should one of
// these renames fail, the kept files are put back instead.
//
// Where a target cannot be kept (a file system without hard links) a failure can only be mended forwards: the
// journal then stays for the next Finish, and the commit raises.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/io/replace_file.h"

namespace detail {

class TReplacementSet {
public:
  // Journal: the full name of the set's journal file, in the targets' folder.
  explicit TReplacementSet(std::string Journal);

  // The files of the set, committed in the order added. The set refers to them; they must outlive it.
  void Add(TReplacementFile& File);

  // Finishes what the journal of an earlier commit of these targets describes, if there is one: the journal must
  // name exactly the added files' targets in the same order, and only temporary files of them; else, as when a
  // step fails, EInOutError names the journal or the file and the journal stays.
  void Finish() const;

  // Puts the added files' temporary files (each created, not yet committed) in place, as described above. After
  // each step Step is called (when set) with the number of files renamed so far: 0 once the journal is written,
  // then 1 .. the number of files, and once more with that number + 1 when the journal is gone. An exception from
  // Step counts as a failure of the commit at that moment: what the commit has done is undone, then it goes on.
  // Failures raise EInOutError naming the file.
  void Commit(const std::function<void(std::size_t Done)>& Step = {});

  const std::string& Journal() const noexcept { return FJournal; }

private:
  std::string FJournal;
  std::vector<TReplacementFile*> FFiles;
};

}  // namespace detail
