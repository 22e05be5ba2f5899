/*
 * Reads one category's labels into groups and, from the same labels, builds an index from name to
 * id that spans all its groups.
 */
#include "xml/readers.h"

namespace tamb {
namespace {

void ReadLabel(ConfigElement node, _QEmbeddingLabel_& label) {
  node.Read("id", label.id);
  node.Read("name", label.name);
}

void AddGroup(ConfigElement node, _QEmbeddingTag_& tag) {
  // The reference stays valid because nothing adds to tag.groups again before the function ends.
  _QEmbeddingTagGroup_& group = tag.groups.emplace_back();
  group.name = node.Name();
  node.ReadEach("Value", group.labels, ReadLabel);
  for (const _QEmbeddingLabel_& label : group.labels) tag.labelIdMap[label.name] = label.id;
}

}  // namespace

void _ParseEmbeddingTag(ConfigElement embedding, const char* name, _QEmbeddingTag_& tag) {
  tag.name = name;
  const ConfigElement node = embedding.KeyChild(name, __func__);
  if (!node) return;
  node.Read("conf_th", tag.confTh);
  node.Read("max_num", tag.maxNum);

  // A tag that holds labels itself is its only group.
  if (node.Child("Value")) {
    AddGroup(node, tag);
  } else {
    // Without direct labels, each child counts as a group and its element name becomes the group's
    // name.
    for (const ConfigElement group : node.Children()) AddGroup(group, tag);
  }
  // totalLabels counts distinct names: groups {a, b} and {a, c} give 3.
  LOGD("EmbeddingTag %s: confTh=%f, maxNum=%d, groups=%d, totalLabels=%d", name, tag.confTh,
       tag.maxNum, SizeOf(tag.groups), SizeOf(tag.labelIdMap));
}

}  // namespace tamb
