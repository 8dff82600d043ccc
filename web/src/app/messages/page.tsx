// The messages page: private one-to-one conversations, the list on the left and the open one beside it.
import { MessageCircle } from "lucide-react";
import { useSearchParams } from "react-router-dom";
import { useTeamSession } from "@/components/team/useTeamSession";
import { Page } from "@/components/ui/Page";
import { TeamPageState } from "@/components/ui/TeamPageState";
import { useQueryParam } from "@/lib/hooks";
import { ConversationList } from "./ConversationList";
import { ConversationView } from "./ConversationView";
import { useInbox } from "./useInbox";

export default function MessagesPage() {
  const session = useTeamSession();
  return (
    <Page
      title="Messages"
      subtitle="Private 1-to-1 conversations. Disable in Settings."
      width="wide"
      className="flex h-full flex-col"
    >
      {session.state === "ready" ? (
        <Inbox ownId={session.user.id} />
      ) : (
        <TeamPageState state={session.state} signIn="Sign in to use messages." />
      )}
    </Page>
  );
}

function Inbox({ ownId }: { ownId: string }) {
  const inbox = useInbox();
  const chosen = useQueryParam("user");
  const [, setParams] = useSearchParams();

  if (!inbox.loaded) {
    return (
      <p role="status" className="py-12 text-center text-sm text-muted">
        Loading…
      </p>
    );
  }
  return (
    <div className="flex min-h-0 flex-1 flex-col gap-3">
      {inbox.ownDmOff && (
        <div role="note" className="rounded-lg border border-warning/40 bg-warning/10 px-4 py-2.5 text-sm text-foreground-2">
          Your DMs are turned off. Turn them back on in <span className="font-medium">Settings → Privacy</span> to send or
          receive.
        </div>
      )}
      <div className="flex min-h-0 flex-1 overflow-hidden rounded-xl border border-border bg-surface">
        <ConversationList
          conversations={inbox.conversations}
          chosen={chosen}
          onChoose={(id) => setParams({ user: id })}
        />
        <section aria-label="Conversation" className="flex min-w-0 flex-1 flex-col border-l border-border">
          {chosen ? (
            <ConversationView key={chosen} otherId={chosen} ownId={ownId} onSent={inbox.reload} onRead={inbox.reload} />
          ) : (
            <div className="grid flex-1 place-items-center text-center text-sm text-muted">
              <div>
                <MessageCircle className="mx-auto mb-3 size-8 text-muted-2" strokeWidth={1.5} />
                Pick a conversation.
              </div>
            </div>
          )}
        </section>
      </div>
    </div>
  );
}
