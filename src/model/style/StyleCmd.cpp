// The command node: its record, query and copy.
#include "model/style/StyleCmd.h"

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"

// Stores two texts ahead of the base record, answers the command query with the node itself, and
// copies both texts into a target's command node.
FW_IMPLEMENT_SERIAL(ksCmd, kBaseStyle, 1)

void ksCmd::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    archive.WriteString(CommandText);
    archive.WriteString(CommandText2);
  } else {
    CommandText = archive.ReadString();
    CommandText2 = archive.ReadString();
  }
  kBaseStyle::Serialize(archive);
}

ksCmd* ksCmd::Qry_Cmd() { return this; }

void ksCmd::CopyTo(kBaseStyle& target) const {
  ksCmd* command = target.Qry_Cmd();
  if (command == nullptr) {
    command = static_cast<ksCmd*>(target.InsertNext(std::make_unique<ksCmd>()));
  }
  // A node copied onto itself skips the assignments, but the base copy below still runs.
  if (command != this) {
    command->CommandText = CommandText;
    command->CommandText2 = CommandText2;
  }
  kBaseStyle::CopyTo(target);
}
