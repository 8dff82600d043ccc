// The interviews page's list: short columns only, so 50,000 interviews with long transcripts stay light.
#include "store/interviews_summaries.hpp"

#include "store/row_text.hpp"

namespace vantoro::store {

Result<JsonText> interviews_summaries(bridge::Store& store, const bridge::Args& args) {
  // A plain substring match, not LIKE: % and _ in the query are plain characters; case is ignored
  // in every script. The query is bound, never spliced.
  return query_rows_text(
      store.conn(),
      "SELECT id, agent_name, brokerage, date, status, "
      "CASE WHEN json_valid(extracted_pains_json) AND json_type(extracted_pains_json) = 'array' "
      "THEN (SELECT COUNT(*) FROM json_each(extracted_pains_json) WHERE type = 'text') ELSE 0 END AS pain_count "
      "FROM interviews WHERE deleted_at IS NULL AND (?1 = '' "
      "OR contains_folded(agent_name, ?1) OR contains_folded(brokerage, ?1) "
      "OR contains_folded(raw_transcript, ?1) OR contains_folded(notes, ?1)) "
      "ORDER BY COALESCE(date, created_at) DESC",
      {args.opt_text("query").value_or("")});
}

}  // namespace vantoro::store
