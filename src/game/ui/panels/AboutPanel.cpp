/*
 * Builds the about panel from the UiKit pieces: a dimmed panel, a card on it, and on the card the
 * text, the feedback form and the links. Build hides the panel, adds MailFeedback to it and then
 * hands that component the field, the endpoint, the send button and its badge. The send button
 * calls MailFeedback, while the links and Back go through Ui().
 */
#include "game/ui/panels/AboutPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/services/MailFeedback.h"
#include "game/ui/UiKit.h"
#include "game/ui/panels/PanelActions.h"

namespace voxelle {

using namespace uikit;
using panels::Ui;

namespace {

// The message field: a light box; a tap focuses it, then typing goes in.
InputField* MessageField(SceneObject* card) {
  SceneObject* box = Node(card, "Message", {0.5f, 1}, {820, 150}, {0, -460});
  // The box has to take the pointer itself, as Label turns that off for the two texts inside it.
  UiImage* back = Picture(box, IconFactory::RoundedRect(205, 38, 12), Rgba(1, 1, 1, 0.12f), true);
  auto* field = box->AddComponent<InputField>();
  field->targetGraphic = Ref<Graphic>(back);
  field->characterLimit = 300;
  Text* typed = Label(Stretch(box, "Text", 24), "", 44, TextAnchor::MiddleLeft);
  typed->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  field->textComponent = Ref<Text>(typed);
  // Same inset, size and alignment as the typed text, so the hint stands where the typing will
  // appear.
  Text* hint = Label(Stretch(box, "Placeholder", 24), "Type your message here", 44, TextAnchor::MiddleLeft, Rgba(1, 1, 1, 0.4f));
  field->placeholder = Ref<Graphic>(hint);
  return field;
}

// The badge beside the send button, clear of its face: the coins a first message earns.
SceneObject* Bonus(Button& send) {
  // Anchored to the send button's right edge: centred 125 out and 190 wide, the badge starts 30
  // beyond it. With Send at -40 it ends 390 from the card's centre, inside the half width of 460.
  SceneObject* bonus = Node(&send.gameObject(), "Bonus", {1, 0.5f}, {190, 80}, {125, 0});
  Picture(bonus, IconFactory::RoundedRect(48, 20, 10), kOrange);
  Picture(Node(bonus, "Coin", {0, 0.5f}, {56, 56}, {40, 0}), IconFactory::Coin(64), Rgba::White());
  Label(Node(bonus, "Amount", {0.5f, 0.5f}, {110, 70}, {25, 0}), "+" + std::to_string(MailFeedback::SendMailCoin), 44);
  return bonus;
}

}  // namespace

AboutPanel AboutPanel::Build(SceneObject* root, const std::string& endpoint) {
  SceneObject* p = Panel(root, "AboutTable");
  SceneObject* card = Card(p, "Card", {920, kCardSize.y});
  Label(Node(card, "Title", {0.5f, 1}, {820, 140}, {0, -100}), "About", 90, TextAnchor::MiddleCenter, kGold);
  Text* line = Label(Node(card, "Body", {0.5f, 1}, {820, 120}, {0, -220}), "Voxelle, a small puzzle about a rolling cube.", 44);
  line->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  line->color = Rgba(1, 1, 1, 0.8f);
  Label(Node(card, "FormTitle", {0.5f, 1}, {820, 90}, {0, -340}), "Tell us what you think", 52, TextAnchor::MiddleLeft);

  InputField* field = MessageField(card);
  // Built hidden: the form's OnEnable reports an opening, which only the About button makes.
  p->SetActive(false);
  auto* mail = p->AddComponent<MailFeedback>();
  mail->message = field;
  mail->BASE_URL = endpoint;
  // The handler keeps a plain pointer to mail, so that component must live as long as the button.
  mail->sendButton = MakeLabelledButton(card, "Send", "Send", {0.5f, 1}, {420, 150}, {-40, -640}, kGreen,
                                        [mail] { mail->Send(); }, IconFactory::Arrow(64, IconFactory::Direction::Right));
  mail->bonus = Bonus(*mail->sendButton);

  Label(Node(card, "Follow", {0.5f, 1}, {820, 80}, {0, -800}), "Follow the studio", 44);
  // Ui() is asked at each tap, so the panel can be built before it has anything to return.
  MakeLabelledButton(card, "Facebook", "Facebook", {0.5f, 1}, {390, 130}, {-205, -910}, kBlue, [] {
    if (Ui()) Ui()->LinkFaceBook();
  }, IconFactory::Share(64));
  MakeLabelledButton(card, "Twitter", "Twitter", {0.5f, 1}, {390, 130}, {205, -910}, Rgba(0.25f, 0.65f, 0.90f, 1), [] {
    if (Ui()) Ui()->LinkTweet();
  }, IconFactory::Share(64));
  // Anchored to the card's bottom while the rows above hang from its top, so Back moves with the
  // lower edge if the card's height changes.
  MakeLabelledButton(card, "Back", "Back", {0.5f, 0}, {420, 140}, {0, 110}, kGrey, [] {
    if (Ui()) Ui()->BackAbout();
  }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  return {p, mail};
}

}  // namespace voxelle
